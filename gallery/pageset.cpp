// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pageset.h"

#include "gallery/indexpagewriter.h"
#include "gallery/modernindexwriter.h"
#include "gallery/modernpage.h"
#include "gallery/modernphotopagewriter.h"
#include "gallery/modernstyle.h"
#include "gallery/photopagewriter.h"
#include "gallery/pagefile.h"
#include "gallery/viewerfiles.h"

#include <optional>

namespace gallery {

namespace {

// The classic style writes each photo page on its own as it comes. Index cells go to one
// IndexPageWriter that lives from beginIndex to finishIndex. It names no shared files.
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

// Besides the pages, the modern style writes the style sheet and viewer files in beginIndex. In
// finishIndex it writes the photo list, built from the cells it gathered.
class ModernPages final : public PageSet
{
public:
    void beginIndex(const IndexContext &index) override
    {
        // The style sheet first: every page links to it, and an output folder that cannot
        // be written to shows here, before any page.
        writeUtf8Page(index.folder + QLatin1String(kStyleSheetName),
                      modernStyleSheet(index.background, index.sizes.thumbnail,
                                       index.sizes.fitted, index.clips));
        writeViewerLibrary(index.folder);
        m_folder = index.folder;
        // Keeps the shown preview size, which is none when pictures are fitted, so the photo list
        // then states no preview size.
        m_preview = index.sizes.shownPreview();
        // Clearing the list and emplacing a new writer lets a repeated beginIndex start afresh
        // instead of adding to an earlier list.
        m_images.clear();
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
        m_images.push_back(image);
    }
    void finishIndex() override
    {
        // Without an earlier beginIndex there is no writer, and finishing writes nothing.
        if (!m_index)
            return;
        // The photo list is written before the index is finished. It covers every cell collected,
        // in list order.
        writeUtf8Page(m_folder + QLatin1String(kPhotoListName),
                      photoListScript(m_images, m_preview));
        m_index->finish();
    }
    QStringList sharedFiles() const override
    {
        return QStringList{QLatin1String(kStyleSheetName)} + viewerFileNames();
    }

private:
    // Worked out once per set, so every page of one build uses the same language.
    QString m_language = pageLanguage();
    std::optional<ModernIndexWriter> m_index;
    // What the viewer's list of photos needs, gathered as the cells come.
    QString m_folder;
    std::optional<QSize> m_preview;
    std::vector<PageImage> m_images;
};

} // namespace

std::unique_ptr<PageSet> makePageSet(PageStyle style)
{
    // Any style other than Modern gets the classic pages.
    if (style == PageStyle::Modern)
        return std::make_unique<ModernPages>();
    return std::make_unique<ClassicPages>();
}

} // namespace gallery
