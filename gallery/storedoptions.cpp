// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/storedoptions.h"

#include "core/settingskeys.h"

namespace gallery {

namespace {

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace

GalleryOptions readGalleryOptions(const core::SettingsStore &store, const QString &desktopFolder)
{
    using namespace core;
    GalleryOptions options;
    options.title = store.read(text(kKeyTitle));
    options.description = store.read(text(kKeyDescription));
    options.thumbnailHeight = store.read(text(kKeyThumbnailHeight), text(kDefaultThumbnailHeight));
    options.thumbnailWidth = store.read(text(kKeyThumbnailWidth), text(kDefaultThumbnailWidth));
    options.previewWidth = store.read(text(kKeyPreviewWidth), text(kDefaultPreviewWidth));
    options.previewHeight = store.read(text(kKeyPreviewHeight), text(kDefaultPreviewHeight));
    options.outputFolder = store.read(text(kKeyOutputFolder), desktopFolder);
    // The dimension box counts as ticked only for 1; the window treats every other value
    // as clear, so the option does too.
    const std::optional<int> disable = store.readWholeNumber(text(kKeyDisableFullImage));
    options.disableImageDimension = disable == 1 ? 1 : kDefaultDisableFullImage;
    options.backgroundColor = store.readWholeNumber(text(kKeyBackgroundColor))
                                  .value_or(kDefaultBackgroundColor);
    // Like the dimension box: only the value a newer version writes for Modern counts.
    const std::optional<int> style = store.readWholeNumber(text(kKeyPageStyle));
    options.pageStyle = style == static_cast<int>(PageStyle::Modern) ? PageStyle::Modern
                                                                     : PageStyle::Classic;
    // A value this version cannot have written (a later format, a quality out of range)
    // gives the default rather than a gallery the user never asked for.
    const std::optional<int> format = store.readWholeNumber(text(kKeyPictureFormat));
    options.pictureFormat = format == 1   ? pictures::OutputFormat::Jpeg
                            : format == 2 ? pictures::OutputFormat::Webp
                                          : pictures::OutputFormat(kDefaultPictureFormat);
    const std::optional<int> quality = store.readWholeNumber(text(kKeyPictureQuality));
    options.pictureQuality = quality && *quality >= pictures::kLowestQuality
                                     && *quality <= pictures::kHighestQuality
                                 ? *quality
                                 : kDefaultPictureQuality;
    const std::optional<int> keep = store.readWholeNumber(text(kKeyKeepProportions));
    options.keepProportions = keep == 1 ? 1 : kDefaultKeepProportions;
    return options;
}

} // namespace gallery
