// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/childmemorylimit.h"

namespace pictures {

class BgrImage;
class PictureDeadline;
struct PictureLimits;

// How to reach the metafile converter, the albrivo-metafile program.
struct MetafileConverter
{
    QString program;                       // full path of albrivo-metafile
    // Address space of the converter process; 0: none.
    qint64 memoryLimitBytes = platform::childMemoryCap(1LL << 30);
};

// albrivo-metafile beside the running executable; empty without an application object.
QString converterBesideProgram();

// Draws a WMF or EMF at its own size on white. The metafile libraries are old C code with a
// history of security faults, so they run in a child process with a memory limit (none in the
// portable build), killed when the deadline passes: a hostile metafile can take down only
// that child.
// Throws platform::Failure when the converter fails, crashes, runs out of time or returns
// something that is not a picture within the limits. Reentrant: one process per call.
BgrImage decodeMetafile(const QByteArray &content, const MetafileConverter &converter,
                        const PictureLimits &limits, const PictureDeadline &deadline);

} // namespace pictures
