// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/childmemorylimit.h"

namespace pictures {

// How to reach the clip reader, the albrivo-media program. Every clip is opened only in that
// child process: the video libraries parse whatever a camera, a phone or a stranger wrote, so
// a hostile clip can take down, exhaust or stall only the child, which is killed when its
// time is up or the build is stopped.
struct MediaTool
{
    QString program;                     // full path of albrivo-media
    // Address space of the child (decoder threads each reserve their own heap and stack, so
    // this is well above what a 4K clip really touches); 0: none.
    qint64 memoryLimitBytes = platform::childMemoryCap(2LL << 30);
};

// albrivo-media beside the running executable; empty without an application object.
QString mediaToolBesideProgram();

} // namespace pictures
