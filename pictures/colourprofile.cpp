// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourprofile.h"

#include "bgrimage.h"

#include <QColorSpace>

#include <lcms2.h>

namespace pictures {

namespace {

// Profiles are a few kilobytes; a camera's can reach a megabyte. A file claiming more
// is not worth the memory.
constexpr qsizetype kMaxProfileBytes = 4 << 20;

} // namespace

SrgbConversion::SrgbConversion(const QByteArray &iccProfile)
{
    if (iccProfile.isEmpty() || iccProfile.size() > kMaxProfileBytes)
        return;
    // The usual case, an sRGB profile, costs no transform.
    const QColorSpace space = QColorSpace::fromIccProfile(iccProfile);
    if (space.isValid() && space == QColorSpace(QColorSpace::SRgb))
        return;
    const cmsHPROFILE source = cmsOpenProfileFromMem(iccProfile.constData(),
                                                     cmsUInt32Number(iccProfile.size()));
    if (!source)
        return;
    if (cmsGetColorSpace(source) == cmsSigRgbData) {
        const cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        m_transform = cmsCreateTransform(source, TYPE_BGR_8, srgb, TYPE_BGR_8,
                                         INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(srgb);
    }
    cmsCloseProfile(source);
}

SrgbConversion::~SrgbConversion()
{
    if (m_transform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(m_transform));
}

void SrgbConversion::apply(BgrImage &picture) const
{
    if (!m_transform)
        return;
    for (int y = 0; y < picture.height(); ++y)
        cmsDoTransform(static_cast<cmsHTRANSFORM>(m_transform), picture.row(y), picture.row(y),
                       cmsUInt32Number(picture.width()));
}

} // namespace pictures
