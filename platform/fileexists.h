// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// True when the platform can report the last-modification time of the path (a file or a
// folder); false for "", a missing or an invalid path. Never fails.
bool fileExists(const QString &path) noexcept;

} // namespace platform
