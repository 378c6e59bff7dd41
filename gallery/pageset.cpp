// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pageset.h"

#include "gallery/indexpagewriter.h"
#include "gallery/modernindexwriter.h"
#include "gallery/modernpage.h"
#include "gallery/modernphotopagewriter.h"
#include "gallery/modernstyle.h"
#include "gallery/optiontable.h"
#include "gallery/photopagewriter.h"
#include "gallery/pixelsize.h"
#include "gallery/utf8pagefile.h"

#include <optional>

namespace gallery {

namespace {

class ClassicPages final : public PageSet
{
public:
    void beginIndex(const GalleryPlan &plan, const GalleryOptions &options) override
    {
        m_index.begin(plan.indexPath(), options);
    }
    void writePhotoPage(const GalleryPlan &plan, int i, const GalleryOptions &options) override
    {
        gallery::writePhotoPage(plan.pagePath(i), i, plan.images,
                                options.number(option::backgroundColor));
    }
    void addIndexCell(int i, const PlannedImage &image) override { m_index.addCell(i, image); }
    void finishIndex() override { m_index.finish(); }

private:
    IndexPageWriter m_index;
};

constexpr char kStyleSheetName[] = "style.css";

class ModernPages final : public PageSet
{
public:
    void beginIndex(const GalleryPlan &plan, const GalleryOptions &options) override
    {
        m_sizes = {thumbnailSize(options), previewSize(options), 
                   options.isOn(option::keepProportions)};
        // The style sheet first: every page links to it, and an output folder that cannot
        // be written to shows here, before any page.
        writeUtf8Page(plan.folder + QLatin1String(kStyleSheetName),
                      modernStyleSheet(options.number(option::backgroundColor), m_sizes.thumbnail, m_sizes.fitted));
        m_index.emplace(m_language, m_sizes.shownThumbnail());
        m_index->begin(plan.indexPath(), options.text(option::title),
                       options.text(option::description));
    }
    void writePhotoPage(const GalleryPlan &plan, int i, const GalleryOptions &) override
    {
        writeModernPhotoPage(plan.pagePath(i), plan.images, i, m_language, m_sizes);
    }
    void addIndexCell(int, const PlannedImage &image) override
    {
        if (m_index)
            m_index->addCell(image);
    }
    void finishIndex() override
    {
        if (m_index)
            m_index->finish();
    }
    QStringList sharedFiles() const override { return {QLatin1String(kStyleSheetName)}; }

private:
    QString m_language = pageLanguage();
    ModernPageSizes m_sizes;
    std::optional<ModernIndexWriter> m_index;
};

} // namespace

std::unique_ptr<PageSet> makePageSet(PageStyle style)
{
    if (style == PageStyle::Modern)
        return std::make_unique<ModernPages>();
    return std::make_unique<ClassicPages>();
}

} // namespace gallery
