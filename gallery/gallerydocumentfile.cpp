// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerydocumentfile.h"

namespace gallery {

GalleryDocumentFile::GalleryDocumentFile(QString path)
    : m_path(std::move(path))
{
}

GalleryDocumentFile GalleryDocumentFile::open(const QString &path, DocumentReading &reading)
{
    reading = readGalleryDocument(path);
    GalleryDocumentFile file(path);
    // A failed read or any damage counts as damaged, so save() refuses until acceptDamage() or a
    // saveAs() to another path.
    file.m_damaged = !reading.failure.isEmpty() || reading.damage.any();
    return file;
}

std::optional<QString> GalleryDocumentFile::save(const GalleryDocument &document) const
{
    // Refuses before writing anything, so whatever the read lost is still in the file on disk.
    if (m_damaged)
        return QStringLiteral("the document could not be read whole and is kept as it is");
    return saveGalleryDocument(m_path, document);
}

std::optional<QString> GalleryDocumentFile::saveAs(const QString &path,
                                                   const GalleryDocument &document)
{
    // Saving over the damaged file itself under its own name is still a save over it.
    if (m_damaged && sameDocumentPath(path, m_path))
        return save(document);
    if (std::optional<QString> failure = saveGalleryDocument(path, document))
        return failure;
    // Path and flag change only after a successful write; on failure this object keeps its old
    // path and damage state.
    m_path = path;
    m_damaged = false;
    return std::nullopt;
}

} // namespace gallery
