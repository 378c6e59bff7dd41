// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"
#include "imagelist/imageentry.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace gallery {

// A gallery kept as a document of its own ("Trip to Porto.albrivo"): its image list and
// every option, so several galleries live side by side instead of one in the settings.
//
// The file is UTF-8 text with LF line ends, one value per line, fields separated by a tab:
//
//   Albrivo gallery document 1
//   option	Title	Trip to Porto
//   option	Thumbnail Width	100
//   option	Background Color	16777215
//   image	/home/u/Pictures/ribeira.jpg	The river	Seen from the bridge\r\nat dusk
//
// The first line names the format and its version. An "option" line gives a settings key
// and the value exactly as the settings would hold it, so a document's options read back as
// stored options do (readStoredOption()), fallbacks and all; a key given twice counts with
// its last value. "image" lines are the rows in list order: path, title and caption. In
// every field a backslash, tab, line feed and carriage return are written as \\, \t, \n and
// \r, so any text round-trips, a caption's CR LF included.
//
// Reading is strict about what it keeps and generous about what it recovers: every line
// that reads as a whole row or option is kept, and everything else (a line of junk, bytes
// that are not UTF-8, an unknown escape, a line too long for any gallery, a first line of
// another format or version, a last line without its line end, which may have been cut) is
// left out and counted in DocumentDamage. A damaged document is never written over
// unasked (GalleryDocumentFile).
struct GalleryDocument
{
    std::vector<imagelist::ImageEntry> rows;
    // By settings key, as stored text (storedText()); a key absent reads as absent from the
    // settings.
    std::map<QString, QString> options;

    // Every option of `table` as a build and the window read it; an absent folder is
    // `desktopFolder`.
    GalleryOptions galleryOptions(const QString &desktopFolder,
                                  const OptionTable &table = galleryOptionTable()) const;
    // Stores every option of `table` as `values` hold it.
    void setOptions(const GalleryOptions &values, const OptionTable &table = galleryOptionTable());

    friend bool operator==(const GalleryDocument &, const GalleryDocument &) = default;
};

// What a read left out of a document.
struct DocumentDamage
{
    bool otherFormat = false; // the first line is not this program's document version
    bool cut = false;         // the file ends inside a line, or is larger than any document
    int lostLines = 0;        // lines that are no row or option of this version, cut one included

    bool any() const { return otherFormat || cut || lostLines > 0; }
};

struct DocumentReading
{
    GalleryDocument document;
    DocumentDamage damage;
    QString failure; // the file could not be read at all: the system's reason; else empty
};

constexpr char kDocumentSuffix[] = "albrivo";
// A line longer than a whole description of millions of characters is no line of ours.
constexpr qsizetype kLongestDocumentLine = 32 * 1024 * 1024;
constexpr qint64 kLargestDocument = 1024 * 1024 * 1024;

QByteArray encodeGalleryDocument(const GalleryDocument &document);
GalleryDocument decodeGalleryDocument(QByteArrayView bytes, DocumentDamage &damage);

// Reads the document at `path`, whole or what of it can be read. Any thread.
DocumentReading readGalleryDocument(const QString &path);
// Replaces the file at `path` only once the whole document is written (QSaveFile); a link
// there is replaced, never written through. The system's reason when it could not be saved.
// Any thread: it works on its own copy.
std::optional<QString> saveGalleryDocument(const QString &path, const GalleryDocument &document);

// Whether two paths name one document: the same file where both exist, else the same
// absolute path. False when either is empty.
bool sameDocumentPath(const QString &one, const QString &other);

// For the user, once: "The gallery document /home/u/Trip.albrivo could not be read whole
// (it ends inside a line). Kept from it: 14 image(s) and 9 option(s). Not kept: 1 damaged
// line(s)."
QString documentDamageText(const QString &path, const DocumentReading &reading);

} // namespace gallery
