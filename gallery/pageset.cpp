// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pageset.h"

#include "gallery/indexpagewriter.h"
#include "gallery/modernindexwriter.h"
#include "gallery/modernpage.h"
#include "gallery/modernphotopagewriter.h"
#include "gallery/modernstyle.h"
#include "gallery/photopagewriter.h"
#include "gallery/pagefile.h"

#include <optional>

namespace gallery {

namespace {

class ClassicPages final : public PageSet
{
public:
    void beginIndex(const IndexContext &index) override { m_index.begin(index); }
    void writePhotoPage(const PhotoPageContext &page) override { gallery::writePhotoPage(page); }
    void addIndexCell(const PageImage &image) override { m_index.addCell(image); }
    void finishIndex() override { m_index.finish(); }

private:
    IndexPageWriter m_index;
};

class ModernPages final : public PageSet
{
public:
    void beginIndex(const IndexContext &index) override
    {
        // The style sheet first: every page links to it, and an output folder that cannot
        // be written to shows here, before any page.
        writeUtf8Page(index.folder + QLatin1String(kStyleSheetName),
                      modernStyleSheet(index.background, index.sizes.thumbnail,
                                       index.sizes.fitted));
        m_index.emplace(m_language, index.sizes.shownThumbnail());
        m_index->begin(index);
    }
    void writePhotoPage(const PhotoPageContext &page) override
    {
        writeModernPhotoPage(page, m_language);
    }
    void addIndexCell(const PageImage &image) override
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
