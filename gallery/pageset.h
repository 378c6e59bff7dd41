// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/pagecontext.h"

#include <QStringList>

#include <memory>

namespace gallery {

// The modern pages' style sheet, beside index.html.
constexpr char kStyleSheetName[] = "style.css";

// The pages of one build in one page style. A style only renders the contexts the builder
// works out once for every style (pagecontext.h): neighbours, strip, references, labels and
// sizes come from there, never from a style of its own. The builder calls beginIndex()
// once, then per image writePhotoPage() and addIndexCell() in list order, and finishIndex()
// when no image was cancelled. Each call throws platform::Failure when a file cannot be
// written.
class PageSet
{
public:
    virtual ~PageSet() = default;
    virtual void beginIndex(const IndexContext &index) = 0;
    virtual void writePhotoPage(const PhotoPageContext &page) = 0;
    virtual void addIndexCell(const PageImage &image) = 0;
    virtual void finishIndex() = 0;
    // Files the set writes besides the pages, relative to the gallery folder; the gallery's
    // record lists them like pages, so they are never written over unasked nor left stale.
    virtual QStringList sharedFiles() const { return {}; }
};

std::unique_ptr<PageSet> makePageSet(PageStyle style);

} // namespace gallery
