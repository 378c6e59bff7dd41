// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/optiontable.h"

#include "core/colorvalue.h"
#include "gallery/galleryoptions.h"
#include "gallery/pixelsize.h"
#include "gallery/galleryplan.h"
#include "pictures/outputformat.h"

namespace gallery {

namespace {

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The texts of galleries whose record predates the newer options stay as they were, so
// those galleries are not remade for options they never changed.
QString thumbnailShape(const GalleryOptions &options)
{
    return QLatin1String("thumbnail ") + sizeText(thumbnailSize(options));
}

QString previewShape(const GalleryOptions &options)
{
    const std::optional<QSize> size = previewSize(options);
    return QLatin1String("preview ") + (size ? sizeText(*size) : QStringLiteral("own size"));
}

QString namedByNeighbour(const GalleryOptions &)
{
    return {};
}

QString proportionsShape(const GalleryOptions &options)
{
    return options.isOn(option::keepProportions) ? QStringLiteral("proportions kept") : QString();
}

// Transparent parts show the background only in the web formats, and a white one looks as
// transparency always did; so records of other galleries keep the texts they hold.
QString backgroundShape(const GalleryOptions &options)
{
    const quint32 matte
        = pictures::matteFor(options.choice<pictures::OutputFormat>(option::pictureFormat),
                             core::shownRgb(options.number(option::backgroundColor)));
    return matte == 0xFFFFFF ? QString()
                             : QStringLiteral("background #%1").arg(matte, 6, 16, QLatin1Char('0'));
}

// The quality counts only for the lossy formats, so it is named with them.
QString formatShape(const GalleryOptions &options)
{
    const int quality = options.number(option::pictureQuality);
    switch (options.choice<pictures::OutputFormat>(option::pictureFormat)) {
    case pictures::OutputFormat::Jpeg: return QStringLiteral("JPEG quality %1").arg(quality);
    case pictures::OutputFormat::Webp: return QStringLiteral("WebP quality %1").arg(quality);
    case pictures::OutputFormat::Avif: return QStringLiteral("AVIF quality %1").arg(quality);
    case pictures::OutputFormat::Bmp: break;
    }
    return {};
}

// Classic galleries have no extra pictures, so their records keep the texts they hold.
QString extraPicturesShape(const GalleryOptions &options)
{
    const ExtraPictures extras = extraPictures(options);
    if (!extras.large)
        return {};
    return QStringLiteral("high density, large %1").arg(largePictureSide(options));
}

} // namespace

namespace option {

// The keys are the names stored galleries are found by (OptionTable.KeysAreExact).
const Option title{.key = "Title", .kind = OptionKind::Text, .fallback = QString(),
                   .flag = "title"};
const Option description{.key = "Description", .kind = OptionKind::Text, .fallback = QString(),
                         .flag = "description"};
const Option thumbnailWidth{.key = "Thumbnail Width", .kind = OptionKind::PixelSize,
                            .fallback = QStringLiteral("100"), .flag = "thumbnail-width",
                            .shapesPictures = true, .shapeText = thumbnailShape};
const Option thumbnailHeight{.key = "Thumbnail Height", .kind = OptionKind::PixelSize,
                             .fallback = QStringLiteral("75"), .flag = "thumbnail-height",
                             .shapesPictures = true, .shapeText = namedByNeighbour};
const Option previewWidth{.key = "Preview Width", .kind = OptionKind::PixelSize,
                          .fallback = QStringLiteral("640"), .flag = "preview-width",
                          .shapesPictures = true, .shapeText = previewShape,
                          .unusedWhen = &disableImageDimension};
const Option previewHeight{.key = "Preview Height", .kind = OptionKind::PixelSize,
                           .fallback = QStringLiteral("480"), .flag = "preview-height",
                           .shapesPictures = true, .shapeText = namedByNeighbour,
                           .unusedWhen = &disableImageDimension};
const Option disableImageDimension{.key = "Disable Full Image", .kind = OptionKind::OnOff,
                                   .fallback = false, .flag = "disable-image-dimension",
                                   .shapesPictures = true, .shapeText = namedByNeighbour};
const Option backgroundColor{.key = "Background Color", .kind = OptionKind::Colour,
                             .fallback = 0xFFFFFF, .flag = "background-color",
                             .shapesPictures = true, .shapeText = backgroundShape};
const Option pageStyle{.key = "Page Style", .kind = OptionKind::Choice,
                       .fallback = int(PageStyle::Classic), .flag = "page-style",
                       .choices = {QStringLiteral("classic"), QStringLiteral("modern")}};
// Read from each photo at build time and shown only by the modern pages.
const Option photoDetails{.key = "Photo Details", .kind = OptionKind::OnOff, .fallback = false,
                          .flag = "photo-details"};
const Option keepProportions{.key = "Keep Proportions", .kind = OptionKind::OnOff,
                             .fallback = false, .flag = "keep-proportions",
                             .shapesPictures = true, .shapeText = proportionsShape};
const Option pictureFormat{.key = "Picture Format", .kind = OptionKind::Choice,
                           .fallback = int(pictures::OutputFormat::Bmp),
                           .flag = "picture-format",
                           .choices = {QStringLiteral("bmp"), QStringLiteral("jpeg"),
                                       QStringLiteral("webp"), QStringLiteral("avif")},
                           .shapesPictures = true, .shapeText = formatShape};
const Option pictureQuality{.key = "Picture Quality", .kind = OptionKind::Number,
                            .fallback = 85, .flag = "quality", .lowest = 1, .highest = 100,
                            .shapesPictures = true, .shapeText = namedByNeighbour};
const Option includeOriginals{.key = "Include Originals", .kind = OptionKind::OnOff,
                              .fallback = false, .flag = "include-originals"};
const Option offerArchive{.key = "Offer Zip", .kind = OptionKind::OnOff, .fallback = false,
                          .flag = "offer-zip"};
const Option highDensity{.key = "High Density Pictures", .kind = OptionKind::Choice,
                         .fallback = int(HighDensity::On), .flag = "high-density",
                         .choices = {QStringLiteral("on"), QStringLiteral("off")},
                         .shapesPictures = true, .shapeText = extraPicturesShape};
const Option largePictureSide{.key = "Large Picture Side", .kind = OptionKind::Number,
                              .fallback = 2048, .flag = "large-picture-side", .lowest = 256,
                              .highest = 16384, .shapesPictures = true,
                              .shapeText = namedByNeighbour};
// The long edge of a clip made again for the browsers (pictures/webclip.h); a clip only put
// into a new container keeps its size. It shapes the clips alone (clipShape()), so the
// pictures are not remade when it changes.
const Option videoLongSide{.key = "Video Long Side", .kind = OptionKind::Number,
                           .fallback = 1280, .flag = "video-long-side", .lowest = 160,
                           .highest = 7680};
const Option outputFolder{.key = "Output Folder", .kind = OptionKind::Folder,
                          .fallback = QString(), .flag = "output-folder"};
// Decides what rows get when they are added, not what a build writes.
const Option readMetadata{.key = "Read Metadata", .kind = OptionKind::OnOff, .fallback = false,
                          .flag = "read-metadata"};

} // namespace option

const OptionTable &galleryOptionTable()
{
    static const OptionTable table{
        &option::title,          &option::description,     &option::thumbnailWidth,
        &option::thumbnailHeight, &option::previewWidth,   &option::previewHeight,
        &option::disableImageDimension, &option::backgroundColor, &option::pageStyle,
        &option::keepProportions, &option::pictureFormat,  &option::pictureQuality,
        &option::includeOriginals, &option::offerArchive, &option::highDensity,
        &option::largePictureSide, &option::outputFolder,  &option::readMetadata,
        &option::photoDetails,    &option::videoLongSide,
    };
    return table;
}

} // namespace gallery
