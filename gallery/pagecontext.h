// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/galleryplan.h"
#include "gallery/pagenames.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace gallery {

// What the pages show, worked out once from the plan and the options, whatever the page
// style: each style (pageset.h) only renders these values and never looks at the plan
// itself. Texts stay as typed or as the files are named, because the styles put them into
// their pages by different rules; references are relative to the gallery folder and
// already URL-encoded.

// One image as any page links to it or shows it.
struct PageImage
{
    int position = 0; // 1-based place in the list
    PageName pageName; // the title, or the file name when the title is blank
    QString pageHref;
    QString thumbnailSrc;
    QString previewSrc;
    // What the picture shows, for those who cannot see it: the title, else the caption,
    // else nothing (a picture that only decorates). Plain text.
    QString altText;
    // The extra pictures (ExtraPictures in galleryplan.h); empty when the gallery has none.
    QString thumbnail2xSrc;
    QString preview2xSrc;
    QString largeSrc;
    // The full-screen viewer's photo (PlannedImage::slide); -1 for a clip, which it leaves out.
    int slide = -1;
    // A clip's web copy and its MIME type ("video/mp4"); empty for a picture, whose
    // thumbnail and preview these are of the clip's poster frame.
    QString clipSrc;
    QString clipType;
    qint64 clipDurationMs = 0;

    friend bool operator==(const PageImage &, const PageImage &) = default;
};

// The picture sizes of a build, and which of them the pages may state.
struct PictureSizes
{
    QSize thumbnail;              // the box every thumbnail is made for
    std::optional<QSize> preview; // none: previews keep the picture's own size
    // The pictures keep their proportions inside the boxes, so each has a size of its own
    // that only the picture knows.
    bool fitted = false;

    std::optional<QSize> shownThumbnail() const
    {
        return fitted ? std::nullopt : std::optional<QSize>(thumbnail);
    }
    std::optional<QSize> shownPreview() const { return fitted ? std::nullopt : preview; }

    friend bool operator==(const PictureSizes &, const PictureSizes &) = default;
};

// One place of the strip of five thumbnails: empty past either end of the list.
struct StripPlace
{
    std::optional<PageImage> image;
    bool current = false; // the page's own image, shown but not linked

    friend bool operator==(const StripPlace &, const StripPlace &) = default;
};

// Everything the page of one image shows.
struct PhotoPageContext
{
    QString path; // where the page is written
    PageImage image;
    QString caption; // as typed
    // The photo's own details (photodetails.h), plain text, one group a line; empty
    // unless the pages show them.
    QStringList details;
    QString indexHref;
    std::optional<PageImage> previous; // none on the first page
    std::optional<PageImage> next;     // none on the last page
    // Positions i-2 to i+2, never shifted at the ends of the list, so the image is always
    // in the middle.
    std::array<StripPlace, 5> strip;
    std::int32_t background = 0;
    PictureSizes sizes;
    QString originalHref; // the photo offered for download; empty: none
};

// What the index shows around its cells; each cell is pageImage() of its image, in list
// order.
struct IndexContext
{
    QString folder; // the gallery folder, ending with "/"
    QString path;   // where the index is written
    QString title;       // as typed
    QString description; // as typed
    std::int32_t background = 0;
    PictureSizes sizes;
    QString archiveHref; // the gallery's ZIP; empty: none
    bool clips = false;  // some images are clips
};

// From options that passed the input check.
PictureSizes pictureSizes(const GalleryOptions &options);

// Image i (1-based) of the plan.
PageImage pageImage(const GalleryPlan &plan, int i);
PhotoPageContext photoPageContext(const GalleryPlan &plan, int i, const GalleryOptions &options);
IndexContext indexContext(const GalleryPlan &plan, const GalleryOptions &options);

} // namespace gallery
