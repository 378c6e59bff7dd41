// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagecontext.h"

#include "gallery/htmltext.h"
#include "gallery/optiontable.h"
#include "gallery/pixelsize.h"

namespace gallery {

namespace {

// The strip shows kStripReach places on each side of the current image. The static_assert ties
// this reach to the five-place array, so changing one without the other fails to compile.
constexpr int kStripReach = 2; // places on each side of the current image
static_assert(std::tuple_size_v<decltype(PhotoPageContext::strip)> == 2 * kStripReach + 1);

// Returns nothing for positions outside 1..count. This is how the first page gets no previous
// image, the last page no next image, and the strip its empty places; with 3 images, i = 0 and i =
// 4 both give nullopt.
std::optional<PageImage> imageAt(const GalleryPlan &plan, int i)
{
    if (i < 1 || i > plan.count())
        return std::nullopt;
    return pageImage(plan, i);
}

} // namespace

PictureSizes pictureSizes(const GalleryOptions &options)
{
    return {thumbnailSize(options), previewSize(options), options.isOn(option::keepProportions)};
}

PageImage pageImage(const GalleryPlan &plan, int i)
{
    const PlannedImage &image = plan.image(i);
    const QString pictures = QLatin1String("images/") + encodeUrlPart(image.name);
    // A label taken from the file name says nothing of the picture; the caption may.
    const QString &alt = image.pageName.fromFileName ? image.caption : image.pageName.label;
    // An extra picture's path is built only when the plan made that kind for the gallery;
    // otherwise the field stays empty. For an image named N with extension ".jpg", the large
    // picture is "images/", then N encoded, then "@large.jpg".
    const auto extra = [&](bool made, const char *suffix) {
        return made ? pictures + QLatin1String(suffix) + image.pictureExtension : QString();
    };
    PageImage shown{i,
                    image.pageName,
                    encodeUrlPart(image.pageFileName),
                    pictures + QLatin1String("_small") + image.pictureExtension,
                    pictures + image.pictureExtension,
                    alt.simplified(),
                    extra(plan.extras.thumbnail2x, "_small@2x"),
                    extra(plan.extras.preview2x, "@2x"),
                    extra(plan.extras.large, "@large"),
                    image.slide,
                    {},
                    {},
                    0};
    // Only a clip gets a video path, MIME type and duration. A picture keeps the empty values set
    // above, and the writers treat an empty clipSrc as no clip.
    if (image.clip) {
        shown.clipSrc = QLatin1String(kVideosFolder) + QLatin1Char('/')
                        + encodeUrlPart(image.name + image.clip->extension);
        shown.clipType = image.clip->mimeType();
        shown.clipDurationMs = image.clip->durationMs;
    }
    return shown;
}

PhotoPageContext photoPageContext(const GalleryPlan &plan, int i, const GalleryOptions &options)
{
    PhotoPageContext page;
    page.path = plan.pagePath(i);
    page.image = pageImage(plan, i);
    page.caption = plan.image(i).caption;
    page.indexHref = QLatin1String(kIndexFileName);
    page.previous = imageAt(plan, i - 1);
    page.next = imageAt(plan, i + 1);
    // k runs from -2 to 2, so the strip index k + 2 runs from 0 to 4 and index 2 is the current
    // image. On image 1, places 0 and 1 stay empty instead of shifting.
    for (int k = -kStripReach; k <= kStripReach; ++k)
        page.strip[static_cast<size_t>(k + kStripReach)] = {imageAt(plan, i + k), k == 0};
    page.background = options.number(option::backgroundColor);
    page.sizes = pictureSizes(options);
    // Only a plan that keeps originals gives the page a download link; otherwise originalHref
    // stays empty.
    if (plan.originals)
        page.originalHref = QLatin1String(kOriginalsFolder) + QLatin1Char('/')
                            + encodeUrlPart(plan.originalFileName(i));
    return page;
}

IndexContext indexContext(const GalleryPlan &plan, const GalleryOptions &options)
{
    return {plan.folder,
            plan.indexPath(),
            options.text(option::title),
            options.text(option::description),
            options.number(option::backgroundColor),
            pictureSizes(options),
            plan.archiveName.isEmpty() ? QString() : encodeUrlPart(plan.archiveName),
            plan.hasClips()};
}

} // namespace gallery
