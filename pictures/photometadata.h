// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace pictures {

// What a photo says about itself: empty texts and an invalid time where it says nothing.
// Never a GPS position or a serial number: nothing here is read from those fields.
struct PhotoMetadata {
    QString title;
    QString caption;
    QDateTime taken;            // invalid when neither the photo nor its file gives a time
    bool takenFromFile = false; // the file's modification time stood in
    QString camera;             // "Make Model" (the make not repeated when the model starts with it)
    QString lens;
    QString focalLength;        // e.g. "35 mm"
    QString exposureTime;       // e.g. "1/250 s"
    QString aperture;           // e.g. "f/2.8"
    QString iso;                // e.g. "ISO 200"

    friend bool operator==(const PhotoMetadata &, const PhotoMetadata &) = default;
};

// Reads the title, caption, time taken and camera details of the photo at `path` through
// exiv2 (JPEG, PNG, TIFF, WebP, HEIF/AVIF), preferring a sidecar `NAME.EXT.xmp` or `NAME.xmp`
// beside it. Title: XMP dc:title, IPTC ObjectName, Exif XPTitle. Caption: XMP dc:description,
// IPTC Caption-Abstract, Exif ImageDescription, XPComment, UserComment. Time: Exif
// DateTimeOriginal with OffsetTimeOriginal, XMP exif:DateTimeOriginal or xmp:CreateDate, the
// file's modification time. A file that is not a regular file, is larger than any picture that
// can be loaded or cannot be read gives what its sidecar and file time give.
// Never throws; safe to call from any thread.
PhotoMetadata readPhotoMetadata(const QString &path);

} // namespace pictures
