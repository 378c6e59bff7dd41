// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pixelsize.h"

#include "gallery/optiontable.h"

#include <algorithm>

namespace gallery {

std::optional<int> pixelSize(const QString &text)
{
    // Blanks around the number and a single leading "+" are dropped. "++5" still fails because the
    // second "+" is not a digit.
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.sliced(1);
    // Only ASCII digits: toInt() would also take blanks after the sign and other notations.
    const bool decimal
        = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
              return c >= QLatin1Char('0') && c <= QLatin1Char('9');
          });
    bool ok = false;
    // toInt() can still fail on overflow for a very long run of digits, which leaves ok false.
    // Leading zeros are accepted, so "007" gives 7.
    const int value = decimal ? digits.toInt(&ok) : 0;
    // "0", a negative value and anything above kLargestPixelSize all end here as nullopt.
    if (!ok || value < 1 || value > kLargestPixelSize)
        return std::nullopt;
    return value;
}

QString pixelSizeProblem(const QString &text)
{
    if (pixelSize(text))
        return {};
    return QStringLiteral("\"%1\" is not a whole number from 1 to %2")
        .arg(text)
        .arg(kLargestPixelSize);
}

QSize thumbnailSize(const GalleryOptions &options)
{
    // value_or(1) is reached only for text that skipped the input check.
    return QSize(pixelSize(options.text(option::thumbnailWidth)).value_or(1),
                 pixelSize(options.text(option::thumbnailHeight)).value_or(1));
}

ExtraPictures extraPictures(const GalleryOptions &options)
{
    // Extra pictures are made only in the modern style with high density on. Every other
    // combination gives a default-constructed ExtraPictures.
    if (options.choice<PageStyle>(option::pageStyle) != PageStyle::Modern
        || options.choice<HighDensity>(option::highDensity) != HighDensity::On)
        return {};
    // preview2x follows previewSize(), so no double-size preview is made while
    // disableImageDimension is on.
    return {.thumbnail2x = true, .preview2x = previewSize(options).has_value(), .large = true};
}

int largePictureSide(const GalleryOptions &options)
{
    return options.number(option::largePictureSide);
}

std::optional<QSize> previewSize(const GalleryOptions &options)
{
    // With this option on, previews keep the picture's own size, which nullopt stands for.
    if (options.isOn(option::disableImageDimension))
        return std::nullopt;
    return QSize(pixelSize(options.text(option::previewWidth)).value_or(1),
                 pixelSize(options.text(option::previewHeight)).value_or(1));
}

} // namespace gallery
