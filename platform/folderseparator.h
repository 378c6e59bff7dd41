// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The folder followed by exactly one separator, so that the root stays "/" and a name
// appended to it never gets a doubled or a missing one. A folder that already ends with
// "/" or the native separator is left as it is; any other gets the native separator. An
// empty text stays empty: it stands for the current folder, never for the root.
QString withTrailingSeparator(const QString &folder);

} // namespace platform
