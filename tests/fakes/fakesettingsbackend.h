// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settingsbackend.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace fakes {

// Settings in memory. Records every write in order; failWrites makes writes fail (the
// value is then not stored), as a full disk would, with failReason as the reason.
class FakeSettingsBackend : public platform::SettingsBackend
{
public:
    std::optional<QString> read(const QString &key) const override
    {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    bool write(const QString &key, const QString &value) override
    {
        writes.emplace_back(key, value);
        error = failWrites ? failReason : QString();
        if (failWrites)
            return false;
        values[key] = value;
        return true;
    }
    QString errorString() const override { return error; }

    std::map<QString, QString> values;
    std::vector<std::pair<QString, QString>> writes;
    bool failWrites = false;
    QString failReason = QStringLiteral("No space left on device");
    QString error;
};

} // namespace fakes
