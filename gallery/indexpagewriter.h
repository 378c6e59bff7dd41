// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagecontext.h"
#include "gallery/textfilewriter.h"

#include <QStringList>

#include <memory>

namespace gallery {

// Writes the classic index.html from its context (pagecontext.h): head and header in
// begin(), one thumbnail cell per image in list order, the table end and footer in
// finish(). The page stays under a temporary name until finish() commits it, so an
// index.html on disk is always a whole page.
//
// Used on one thread. Throws platform::Failure when the file cannot be opened, written
// or committed; after a failed begin() the other calls do nothing.
class IndexPageWriter
{
public:
    void begin(const IndexContext &index);
    void addCell(const PageImage &image);
    void finish();

    // The lines the calls above write; the tests read single lines from them.
    static QStringList headLines(const IndexContext &index);
    static QStringList cellLines(const PageImage &image);
    static QStringList endLines();

private:
    void writeLines(const QStringList &lines);

    std::unique_ptr<TextFileWriter> m_file;
};

} // namespace gallery
