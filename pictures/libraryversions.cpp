// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/libraryversions.h"

#include <cstdio> // before jpeglib.h, which uses FILE

#include <jpeglib.h>
#include <lcms2.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <webp/decode.h>
#ifdef ALBRIVO_HAVE_JXL
#include <jxl/decode.h>
#endif

namespace pictures {
namespace {

// libwebp and libjxl hand their version packed: major, minor and revision, 8 bits each for
// libwebp and thousands for libjxl.
QString packedVersion(int major, int minor, int revision)
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

} // namespace

QStringList libraryVersions()
{
    QStringList versions;
    // libjpeg-turbo reports no version at run time; its interface level is what it was built
    // against.
    versions << QStringLiteral("libjpeg (interface %1)").arg(JPEG_LIB_VERSION);
    const int webp = WebPGetDecoderVersion();
    versions << QStringLiteral("libwebp ")
                    + packedVersion(webp >> 16, (webp >> 8) & 0xff, webp & 0xff);
    versions << QStringLiteral("libheif ") + QString::fromLatin1(heif_get_version());
    // "LIBTIFF, Version 4.5.0\nCopyright ...": the first line says it.
    versions << QString::fromLatin1(TIFFGetVersion()).section(QLatin1Char('\n'), 0, 0);
    const int lcms = cmsGetEncodedCMMversion();
    versions << QStringLiteral("lcms2 ") + packedVersion(lcms / 1000, lcms / 10 % 100, lcms % 10);
#ifdef ALBRIVO_HAVE_JXL
    const uint32_t jxl = JxlDecoderVersion();
    versions << QStringLiteral("libjxl ")
                    + packedVersion(int(jxl / 1000000), int(jxl / 1000 % 1000), int(jxl % 1000));
#endif
    return versions;
}

} // namespace pictures
