// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settingsbackend.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace fakes {

// Settings in memory. Records every write in order; failWrites makes writes fail (the
// value is then not stored), as a full disk would.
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
        if (failWrites)
            return false;
        values[key] = value;
        return true;
    }

    std::map<QString, QString> values;
    std::vector<std::pair<QString, QString>> writes;
    bool failWrites = false;
};

} // namespace fakes
