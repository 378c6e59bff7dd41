// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace platform {

// Text values under fixed keys of one section of the per-user settings area. A write
// takes effect at once: when it returns true the value has reached the storage, so a
// crash a moment later loses nothing. Use from one thread.
class SettingsBackend
{
public:
    virtual ~SettingsBackend() = default;
    // std::nullopt when the key has never been written (an empty value is a value).
    virtual std::optional<QString> read(const QString &key) const = 0;
    virtual bool write(const QString &key, const QString &value) = 0;
    // Why the last write failed, for the user; empty after a write that succeeded.
    virtual QString errorString() const = 0;
};

} // namespace platform
