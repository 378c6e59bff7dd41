// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictures {

// The file format of a gallery's thumbnails and previews. Stored as its number.
// Bmp is the default and keeps bitmap galleries byte for byte; Jpeg, Webp and Avif are a
// fraction of its weight.
enum class OutputFormat : int { Bmp = 0, Jpeg = 1, Webp = 2, Avif = 3 };

// Every format, in stored order.
constexpr OutputFormat kOutputFormats[] = {OutputFormat::Bmp, OutputFormat::Jpeg,
                                           OutputFormat::Webp, OutputFormat::Avif};

// The file name extension with its dot: ".bmp", ".jpg", ".webp" or ".avif".
inline QString outputExtension(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Jpeg: return QStringLiteral(".jpg");
    case OutputFormat::Webp: return QStringLiteral(".webp");
    case OutputFormat::Avif: return QStringLiteral(".avif");
    case OutputFormat::Bmp: break;
    }
    return QStringLiteral(".bmp");
}

// What transparent pixels of a picture are laid over, as 0xRRGGBB: the page's `background`
// in the web formats, so a logo on a dark gallery gets no white box; white in bitmaps, whose
// bytes stay those of the canvas they were always drawn on.
inline quint32 matteFor(OutputFormat format, quint32 background)
{
    return format == OutputFormat::Bmp ? 0xFFFFFFu : background & 0xFFFFFFu;
}

// The format's name in messages and in the window: "BMP", "JPEG", "WebP" or "AVIF".
inline QString outputFormatName(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Jpeg: return QStringLiteral("JPEG");
    case OutputFormat::Webp: return QStringLiteral("WebP");
    case OutputFormat::Avif: return QStringLiteral("AVIF");
    case OutputFormat::Bmp: break;
    }
    return QStringLiteral("BMP");
}

} // namespace pictures
