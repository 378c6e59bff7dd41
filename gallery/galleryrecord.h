// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/gallerydocument.h"
#include "gallery/sourcefingerprint.h"

#include <QHash>
#include <QString>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

#include <optional>
#include <vector>

namespace gallery {

// The file ".albrivo-gallery" in a gallery's folder: every file the builds wrote there and,
// for a picture, what it was made from. A rebuild uses it to skip pictures that have not
// changed, to remove the files of rows that are gone, and to tell its own files from the
// user's, which it never replaces unasked.
//
// The file is UTF-8 text with LF line ends, one file per line, fields separated by a tab:
//
//   Albrivo gallery record 1
//   page	index.html
//   page	beach.html
//   bitmap	images/beach.bmp	183467	1700000000123	9e107d9d372bb6826bd81d3542a419d6	thumbnail 100x75, preview 640x480	/home/u/Pictures/beach.jpg
//   bitmap	images/beach_small.bmp	183467	1700000000123	9e107d9d...	thumbnail 100x75, preview 640x480	/home/u/Pictures/beach.jpg
//   picture	images/dunes.jpg	20417	1700000004567	5d41402abc4b2a76b9719d911017c592	thumbnail 100x75, preview 640x480, JPEG quality 85	/home/u/Pictures/dunes.png
//   picture	images/dunes_small.jpg
//
// The first line names the format and its version; a file with another first line is read
// as an empty record. "page" lines are the pages, index.html and the style sheet. A picture
// line (a thumbnail or a preview) starts with "bitmap" when the file is a BMP bitmap and with
// "picture" in every other format; the reader takes either word for any picture. It gives
// the file's path below the gallery folder, then the picture file it was made from: its
// size in bytes, its modification time in milliseconds since 1970 (UTC), its
// content hash (sourcefingerprint.h), the options that shaped the picture (pictureShape()),
// and the picture file's path as the image list gives it. A picture line with its path
// alone is a file the build wrote or began and does not vouch for; the next build makes it
// again. In every field a backslash, tab, line feed and carriage return are written as \\,
// \t, \n and \r. Lines the reader does not understand are skipped. Paths use "/".
//
// A gallery built from a document (gallerydocument.h) is recorded with it, right after the
// first line, so that the folder alone can bring the gallery back once the document is gone:
//
//   document	/home/u/Galleries/Trip to Porto.albrivo
//   list	Albrivo gallery document 1\n
//   list	option\tTitle\tTrip to Porto\n
//   list	image\t/home/u/Pictures/ribeira.jpg\tThe river\tSeen from the bridge\\r\\nat dusk\n
//
// The "list" lines hold the document's own bytes, escaped like any field and cut into
// pieces of at most kListPiece bytes (a long caption takes several), which read back joined
// in order. A build without a document writes neither, so its record is what it always was,
// and a reader that knows neither skips both. A gallery whose list would make the record
// larger than kLargestRecord is recorded with its document line only.
//
// A record is read line by line. One larger than any gallery's (kLargestRecord, about
// 180,000 images), listing more files than any gallery has (kMostFiles, 166,000 images) or
// with a line longer than any path allows (kLongestLine) is damaged: it reads as empty, so
// the build trusts none of it, neither its pictures nor its list of files to remove.
struct RecordedFile
{
    enum class Kind { Page, Picture };

    Kind kind = Kind::Page;
    QString path; // below the gallery folder
    // Pictures only; empty source: not vouched for.
    QString source;
    SourceFingerprint made;
    QString shape;

    bool vouched() const { return kind == Kind::Picture && !source.isEmpty(); }
    friend bool operator==(const RecordedFile &, const RecordedFile &) = default;
};

// The gallery a build made from a document: where the document was, and its list and
// options as the build used them.
struct RecordedGallery
{
    QString document; // absolute path
    GalleryDocument contents;
    // The list was left out (too large for a record) or read back damaged.
    DocumentDamage damage;
    bool listKept = true;
};

class GalleryRecord
{
public:
    static constexpr char kFileName[] = ".albrivo-gallery";
    static constexpr qint64 kLargestRecord = 64 * 1024 * 1024;
    static constexpr qint64 kLongestLine = 64 * 1024;
    static constexpr size_t kMostFiles = 500'000; // each costs a few hundred bytes to hold
    static constexpr qsizetype kListPiece = 30'000; // escaped, at most twice as long

    // Replaces an entry of the same path, compared ignoring case, or adds one at the end.
    void put(RecordedFile file);
    // Compared ignoring case, like the files on a Windows or macOS disk.
    const RecordedFile *find(const QString &path) const;
    const std::vector<RecordedFile> &files() const { return m_files; }
    bool empty() const { return m_files.empty(); }

    // The document the gallery was built from; nullopt for a gallery of the settings.
    const std::optional<RecordedGallery> &gallery() const { return m_gallery; }
    void setGallery(std::optional<RecordedGallery> gallery) { m_gallery = std::move(gallery); }

    // Too large, too long or with too long a line to be a record this program wrote; then
    // empty.
    bool damaged() const { return m_damaged; }

    QByteArray encode() const;
    static GalleryRecord decode(const QByteArray &bytes);

    // The record in `folder` (ending with "/"); empty when there is none, it is not a plain
    // file (a link is never followed) or it cannot be read.
    static GalleryRecord load(const QString &folder);
    // Replaces the record in `folder` only once all of it is written. Throws
    // platform::Failure when it cannot be written.
    void save(const QString &folder) const;

private:
    enum class ListLines { Kept, LeftOut };
    QByteArray encode(ListLines list) const;
    static GalleryRecord read(QIODevice &device);
    static RecordedGallery recordedGallery(const QString &document, const QByteArray &list);

    std::vector<RecordedFile> m_files;
    std::optional<RecordedGallery> m_gallery;
    QHash<QString, size_t> m_positions; // folded path -> index in m_files
    bool m_damaged = false;
};

} // namespace gallery
