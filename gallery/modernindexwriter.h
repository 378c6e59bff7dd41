// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagecontext.h"

#include <QSize>
#include <QString>

#include <optional>

namespace gallery {

// The modern index.html, rendered from its context (pagecontext.h): the gallery title and
// description, the link to the gallery's ZIP when it has one, then a grid with one linked
// thumbnail per image in list order, its label under it. The page is kept in memory and
// written whole by finish(), so an index.html on disk is always a whole page.
//
// Used on one thread. finish() throws platform::Failure when the file cannot be written.
class ModernIndexWriter
{
public:
    // No thumbnail size: the pictures' own sizes, left to the browser.
    ModernIndexWriter(QString language, std::optional<QSize> thumbnail)
        : m_language(std::move(language)), m_thumbnail(thumbnail)
    {
    }

    void begin(const IndexContext &index);
    void addCell(const PageImage &image);
    void finish();

    // The pieces the calls above add, for the tests.
    QString head(const QString &title, const QString &description) const;
    QString cell(const PageImage &image) const;
    static QString end();
    // The link to the gallery's ZIP, between the header and the grid; empty without one.
    static QString archiveLink(const QString &href);

private:
    QString m_language;
    std::optional<QSize> m_thumbnail;
    QString m_path;
    QString m_page;
};

} // namespace gallery
