// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictures {

// How to reach the clip reader, the albrivo-media program. Every clip is opened only in that
// child process: the video libraries parse whatever a camera, a phone or a stranger wrote, so
// a hostile clip can take down, exhaust or stall only the child, which is killed when its
// time is up or the build is stopped.
struct MediaTool
{
    QString program;                     // full path of albrivo-media
    // Address space of the child (decoder threads each reserve their own heap and stack, so
    // this is well above what a 4K clip really touches); 0: none. None in a build under
    // AddressSanitizer, whose shadow memory alone reserves terabytes of address space.
#if defined(__SANITIZE_ADDRESS__)
    qint64 memoryLimitBytes = 0;
#else
    qint64 memoryLimitBytes = 2LL << 30;
#endif
};

// albrivo-media beside the running executable; empty without an application object.
QString mediaToolBesideProgram();

} // namespace pictures
