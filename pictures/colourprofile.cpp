// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourprofile.h"

#include "bgrimage.h"

#include <QColorSpace>

#include <lcms2.h>

#include <memory>

namespace pictures {

namespace {

using Profile = std::unique_ptr<void, decltype(&cmsCloseProfile)>;

// Grey pixels lie in BGR rows as three equal numbers: the first is read, the other two
// skipped.
constexpr cmsUInt32Number kGreyInBgr = COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | EXTRA_SH(2)
                                       | BYTES_SH(1);

// The profile space each layout needs: RGB for BGR pixels, CMYK for both CMYK layouts.
cmsColorSpaceSignature spaceOf(PixelLayout layout)
{
    return layout == PixelLayout::Bgr ? cmsSigRgbData : cmsSigCmykData;
}

cmsUInt32Number formatOf(PixelLayout layout, cmsColorSpaceSignature space)
{
    switch (layout) {
    case PixelLayout::Cmyk: return TYPE_CMYK_8;
    case PixelLayout::InvertedCmyk: return TYPE_CMYK_8_REV;
    case PixelLayout::Bgr: break;
    }
    // With a grey profile, each BGR pixel is read by its first byte alone, since grey pixels hold
    // three equal bytes; every other profile reads all three bytes.
    return space == cmsSigGrayData ? kGreyInBgr : TYPE_BGR_8;
}

} // namespace

SrgbConversion::SrgbConversion(const SourceProfile &profile, PixelLayout from)
{
    // Damaged or oversized profiles end here with a problem and no transform, so the pixels stay
    // as they are.
    if (profile.damaged || profile.icc.size() > kMaxProfileBytes) {
        m_problem = QStringLiteral("its colour profile cannot be read");
        return;
    }
    // No profile means the numbers are already sRGB: nothing to do, and no problem either.
    if (profile.icc.isEmpty())
        return;
    // The usual case, an sRGB profile, costs no transform.
    if (from == PixelLayout::Bgr
        && QColorSpace::fromIccProfile(profile.icc) == QColorSpace(QColorSpace::SRgb))
        return;
    const Profile source(cmsOpenProfileFromMem(profile.icc.constData(),
                                               cmsUInt32Number(profile.icc.size())),
                         &cmsCloseProfile);
    if (!source) {
        m_problem = QStringLiteral("its colour profile cannot be read");
        return;
    }
    const cmsColorSpaceSignature sourceSpace = cmsGetColorSpace(source.get());
    // The profile's space must match the pixels. A grey profile is also accepted for BGR pixels,
    // while an RGB profile given CMYK pixels, or the reverse, leaves no transform.
    const bool fits = sourceSpace == spaceOf(from)
                      || (from == PixelLayout::Bgr && sourceSpace == cmsSigGrayData);
    if (fits) {
        const Profile srgb(cmsCreate_sRGBProfile(), &cmsCloseProfile);
        // Black point compensation is used only for CMYK sources.
        const cmsUInt32Number flags = from == PixelLayout::Bgr ? 0
                                                               : cmsFLAGS_BLACKPOINTCOMPENSATION;
        m_transform = cmsCreateTransform(source.get(), formatOf(from, sourceSpace), srgb.get(),
                                         TYPE_BGR_8, INTENT_RELATIVE_COLORIMETRIC, flags);
    }
    // This also catches cmsCreateTransform failing on a profile whose space did fit.
    if (!m_transform)
        m_problem = QStringLiteral("its colour profile describes colours that cannot be "
                                   "turned into sRGB");
}

SrgbConversion::~SrgbConversion()
{
    if (m_transform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(m_transform));
}

void SrgbConversion::apply(BgrImage &picture) const
{
    // Without a transform the pixels keep their numbers.
    if (!m_transform)
        return;
    // Each row is both the input and the output, so the conversion happens in place, one row at a
    // time.
    for (int y = 0; y < picture.height(); ++y)
        convertRow(picture.row(y), picture.row(y), picture.width());
}

void SrgbConversion::convertRow(const uchar *from, uchar *bgr, int width) const
{
    // `width` counts pixels; bytes per pixel follow from the formats given at construction.
    cmsDoTransform(static_cast<cmsHTRANSFORM>(m_transform), from, bgr, cmsUInt32Number(width));
}

} // namespace pictures
