// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mediatool.h"
#include "metafiledecoder.h"
#include "picturelimits.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <chrono>

namespace pictures {

struct FittedDecodeSettings
{
    // A small picture on screen is not worth more: a file built to keep a decoder busy is
    // given up after this, so the pictures after it still come.
    std::chrono::milliseconds timeBudget{5'000};
    PictureLimits limits;
    // An empty program means albrivo-metafile beside the running executable.
    MetafileConverter metafile;
    // An empty program means albrivo-media beside the running executable.
    MediaTool media;
};

// Reads the picture at `path` through the same decoders and limits as a gallery build
// (content sniffing, regular files only, a JPEG decoded at the smallest DCT scale that still
// covers `box`, turned upright by its Exif orientation) and shrinks it by area averaging to
// fit inside `box` with its own proportions, never enlarged. The result is Format_RGB32.
// Throws platform::Failure with the reason when the picture cannot be read, is beyond the
// limits or takes longer than the budget. Reentrant: call it on any thread.
QImage decodeToFit(const QString &path, QSize box, const FittedDecodeSettings &settings = {});

} // namespace pictures
