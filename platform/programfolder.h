// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, without a trailing separator: where the optional
// files beside the program ("HAND-M.CUR", "drag.ico", "x/o.cjs", "Splash") and the
// metafile helper are found. The window takes it once at start-up and hands it on, so
// tests can point it elsewhere; nothing else asks Qt for it. Needs the application object.
QString programFolder();

} // namespace platform
