// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Which implementation of the operating-system seams this build links. Posix calls the
// system directly (descriptors, readdir, resource limits, glibc, xdg-open); Portable is
// written with Qt alone and is chosen with -DALBRIVO_PORTABLE_PLATFORM=ON. Each *_posix.cpp
// file in platform/ has a *_qt.cpp beside it, and the build links one set or the other.
enum class Implementation { Posix, Portable };

Implementation implementation();

} // namespace platform
