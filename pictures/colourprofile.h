// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace pictures {

class BgrImage;

// Photos from cameras set to Adobe RGB and from phones (Display P3) carry an ICC profile that
// says what their numbers mean. Browsers that ignore it, and every file written without it,
// show such a photo dull; converting its pixels to sRGB makes it look the same everywhere.
//
// Turns BGR pixels described by an RGB profile (the one their decoder found, in
// DecodedPicture) into sRGB (relative colorimetric, as browsers do). A missing, damaged, grey or CMYK profile, or one that is sRGB already,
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
