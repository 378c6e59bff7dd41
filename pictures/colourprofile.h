// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace pictures {

class BgrImage;

// The largest colour profile used. Profiles have a few kilobytes, a printer's with large
// tables a few megabytes, and a JPEG cannot carry more than 16; a larger one is not worth
// the memory and is taken as unreadable.
constexpr qsizetype kMaxProfileBytes = 64 << 20;

// A picture's colour profile as its decoder found it (DecodedPicture).
struct SourceProfile
{
    QByteArray icc;       // empty: none, the numbers are sRGB
    bool damaged = false; // the file carries a profile that cannot be read whole
};

// How the pixels handed to a conversion lie in memory.
enum class PixelLayout
{
    Bgr,          // BgrImage rows: blue, green, red
    Cmyk,         // cyan, magenta, yellow, black ink, 0 for none
    InvertedCmyk, // the same, 255 for none, as Adobe's programs write CMYK JPEGs
};

// Photos from cameras set to Adobe RGB and from phones (Display P3) carry an ICC profile that
// says what their numbers mean; a print-ready JPEG is CMYK, whose numbers mean nothing on a
// screen without its profile. Browsers that ignore profiles, and every file written without
// one, show such a photo wrongly; converting its pixels to sRGB makes it look the same
// everywhere.
//
// Turns pixels of `from` described by an ICC profile (RGB or grey for BGR pixels, CMYK for
// CMYK ones) into sRGB: relative colorimetric, as browsers do, with black point compensation
// for CMYK, as prepress tools do, so that the deepest black of the print is black. No profile
// and an sRGB profile leave the pixels alone; so does a profile that cannot be used, and
// problem() says why. Thread-safe after construction.
class SrgbConversion
{
public:
    explicit SrgbConversion(const SourceProfile &profile, PixelLayout from = PixelLayout::Bgr);
    ~SrgbConversion();
    SrgbConversion(const SrgbConversion &) = delete;
    SrgbConversion &operator=(const SrgbConversion &) = delete;

    bool changesPixels() const { return m_transform != nullptr; }
    // Why the profile cannot be used ("its colour profile cannot be read"); empty when it
    // can, or there is none to use.
    const QString &problem() const { return m_problem; }

    // BGR pixels in place.
    void apply(BgrImage &picture) const;
    // One row of `width` pixels of the layout given to the constructor into BGR pixels.
    void convertRow(const uchar *from, uchar *bgr, int width) const;

private:
    void *m_transform = nullptr;
    QString m_problem;
};

} // namespace pictures
