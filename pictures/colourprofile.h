// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace pictures {

class BgrImage;

// Photos from cameras set to Adobe RGB and from phones (Display P3) carry an ICC profile that
// says what their numbers mean. Browsers that ignore it, and every file written without it,
// show such a photo dull; converting its pixels to sRGB makes it look the same everywhere.

// The ICC profile embedded in a JPEG (APP2 "ICC_PROFILE" segments in sequence) or a PNG
// (iCCP chunk); empty for other formats, for none, and for one that is incomplete.
// Reads only the segments before the picture data. Pure function of the bytes.
QByteArray embeddedIccProfile(QByteArrayView fileHead);
// The same, read from the start of the file at `path`; empty when it cannot be read.
QByteArray embeddedIccProfileOf(const QString &path);

// Turns BGR pixels described by an RGB profile into sRGB (relative colorimetric, as
// browsers do). A missing, damaged, grey or CMYK profile, or one that is sRGB already,
// leaves pixels alone. Thread-safe after construction.
class SrgbConversion
{
public:
    explicit SrgbConversion(const QByteArray &iccProfile);
    ~SrgbConversion();
    SrgbConversion(const SrgbConversion &) = delete;
    SrgbConversion &operator=(const SrgbConversion &) = delete;

    bool changesPixels() const { return m_transform != nullptr; }
    void apply(BgrImage &picture) const;

private:
    void *m_transform = nullptr;
};

} // namespace pictures
