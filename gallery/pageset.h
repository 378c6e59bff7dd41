// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/galleryplan.h"

#include <QStringList>

#include <memory>

namespace gallery {

// The pages of one build in one page style, written from the same plan whatever the
// style: the builder calls beginIndex() once, then per image writePhotoPage() and
// addIndexCell() in list order, and finishIndex() when no image was cancelled. Each call
// throws platform::Failure when a file cannot be written.
class PageSet
{
public:
    virtual ~PageSet() = default;
    virtual void beginIndex(const GalleryPlan &plan, const GalleryOptions &options) = 0;
    virtual void writePhotoPage(const GalleryPlan &plan, int i, const GalleryOptions &options) = 0;
    virtual void addIndexCell(int i, const PlannedImage &image) = 0;
    virtual void finishIndex() = 0;
    // Files the set writes besides the pages, relative to the gallery folder; the gallery's
    // record lists them like pages, so they are never written over unasked nor left stale.
    virtual QStringList sharedFiles() const { return {}; }
};

std::unique_ptr<PageSet> makePageSet(PageStyle style);

} // namespace gallery
