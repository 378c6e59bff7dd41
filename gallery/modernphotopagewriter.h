// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryplan.h"

#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace gallery {

// What a modern photo page needs besides the plan.
struct ModernPageSizes
{
    QSize thumbnail;
    std::optional<QSize> preview; // unknown when previews keep the picture's own size
    // Pictures fitted inside the sizes with their own proportions: each has a size of its
    // own that only the picture knows, so the pages leave it to the browser.
    bool fitted = false;

    // The sizes the pages state for their pictures.
    std::optional<QSize> shownThumbnail() const
    {
        return fitted ? std::nullopt : std::optional<QSize>(thumbnail);
    }
    std::optional<QSize> shownPreview() const { return fitted ? std::nullopt : preview; }
};

// The modern page of image i (1-based): Previous / Index / Next, the title, the preview
// and its caption, the strip of five thumbnails centred on the image (the same window as
// the classic pages, empty places at the ends of the list), and a few lines of script for
// the arrow keys that the page works without.
QString modernPhotoPage(const std::vector<PlannedImage> &images, int i, const QString &language,
                        const ModernPageSizes &sizes);

// Writes that page to pagePath, whole or not at all. Throws platform::Failure.
void writeModernPhotoPage(const QString &pagePath, const std::vector<PlannedImage> &images, int i,
                          const QString &language, const ModernPageSizes &sizes);

} // namespace gallery
