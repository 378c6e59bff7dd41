// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/gallerydocument.h"

#include <QString>

#include <optional>

namespace gallery {

// The document a gallery is kept in: its path, and whether the program may write it. A
// document that could not be read whole is never written over unasked, since what was lost
// may still be in the file: save() refuses until acceptDamage(), and saveAs() under another
// name leaves it as it is. Owned and used by one thread (the window's); the bytes it saves
// can be written on any thread with saveGalleryDocument() once mayOverwrite() said yes.
class GalleryDocumentFile
{
public:
    // A document to be written at `path` (a new gallery, or one just saved there).
    explicit GalleryDocumentFile(QString path);
    // Reads the document at `path`; the file remembers whether the reading was whole.
    static GalleryDocumentFile open(const QString &path, DocumentReading &reading);

    const QString &path() const { return m_path; }
    bool mayOverwrite() const { return !m_damaged; }
    void acceptDamage() { m_damaged = false; }

    // Saves `document` over the file, or says why not: the system's reason, or that the file
    // was damaged and is kept as it is.
    std::optional<QString> save(const GalleryDocument &document) const;
    // Saves `document` at `path` and goes on with that file.
    std::optional<QString> saveAs(const QString &path, const GalleryDocument &document);

private:
    QString m_path;
    bool m_damaged = false;
};

} // namespace gallery
