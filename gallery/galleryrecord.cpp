// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryrecord.h"

#include "gallery/escapedfields.h"
#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace gallery {

namespace {

constexpr char kFirstLine[] = "Albrivo gallery record 1";

std::optional<qint64> number(QByteArrayView field)
{
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A picture in BMP is a bitmap, and its record line says so; any other picture is a picture.
const char *kindWord(const RecordedFile &file)
{
    if (file.kind == RecordedFile::Kind::Page)
        return "page";
    return file.path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "bitmap" : "picture";
}

// The two pictures of an image follow each other with the same source and shape, and the
// shape is mostly the same throughout; reusing the last text saves most of the allocations
// of a large record.
struct RepeatedText
{
    QByteArray bytes; // a copy: the line it came from is read over by the next one
    QString text;

    const QString &of(QByteArrayView field)
    {
        if (field != bytes || text.isNull()) {
            bytes = field.toByteArray();
            text = escapedfields::unescaped(field);
        }
        return text;
    }
};

std::optional<RecordedFile> decodeLine(QByteArrayView line, RepeatedText &shape,
                                       RepeatedText &source)
{
    QByteArrayView fields[7];
    qsizetype count = 0;
    while (count < 7) {
        const qsizetype tab = line.indexOf('\t');
        fields[count++] = tab < 0 ? line : line.first(tab);
        if (tab < 0)
            break;
        line = line.sliced(tab + 1);
    }
    if (count < 2 || fields[1].isEmpty())
        return std::nullopt;
    RecordedFile file;
    file.path = escapedfields::unescaped(fields[1]);
    if (fields[0] == "page" && count == 2)
        return file;
    if (fields[0] != "picture" && fields[0] != "bitmap")
        return std::nullopt;
    file.kind = RecordedFile::Kind::Picture;
    if (count == 2)
        return file;
    const std::optional<qint64> size = number(fields[2]);
    const std::optional<qint64> modified = number(fields[3]);
    if (count != 7 || !size || !modified || fields[6].isEmpty())
        return std::nullopt;
    file.made = {*size, *modified, fields[4].toByteArray()};
    file.shape = shape.of(fields[5]);
    file.source = source.of(fields[6]);
    return file;
}

constexpr char kDocumentWord[] = "document\t";
constexpr char kListWord[] = "list\t";

void appendGallery(QByteArray &out, const RecordedGallery &gallery, bool withList)
{
    out += kDocumentWord;
    escapedfields::append(out, gallery.document);
    out += '\n';
    if (!withList)
        return;
    // A piece ends where a document line does, unless the line is longer than a piece, so a
    // record shows its list one line to a line.
    const QByteArray bytes = encodeGalleryDocument(gallery.contents);
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype lineEnd = bytes.indexOf('\n', at);
        const qsizetype end = std::min(lineEnd < 0 ? bytes.size() : lineEnd + 1,
                                       at + GalleryRecord::kListPiece);
        out += kListWord;
        escapedfields::appendBytes(out, QByteArrayView(bytes).sliced(at, end - at));
        out += '\n';
        at = end;
    }
}

} // namespace

void GalleryRecord::put(RecordedFile file)
{
    const QString key = file.path.toCaseFolded();
    if (const auto found = m_positions.constFind(key); found != m_positions.cend()) {
        m_files[*found] = std::move(file);
        return;
    }
    m_positions.insert(key, m_files.size());
    m_files.push_back(std::move(file));
}

const RecordedFile *GalleryRecord::find(const QString &path) const
{
    const auto found = m_positions.constFind(path.toCaseFolded());
    return found == m_positions.cend() ? nullptr : &m_files[*found];
}

QByteArray GalleryRecord::encode() const
{
    QByteArray out = encode(ListLines::Kept);
    // A record too large to be read back would cost the gallery its record; the list is
    // what can go.
    if (m_gallery && out.size() > kLargestRecord)
        out = encode(ListLines::LeftOut);
    return out;
}

QByteArray GalleryRecord::encode(ListLines list) const
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(64 + m_files.size() * 160));
    out += kFirstLine;
    out += '\n';
    if (m_gallery)
        appendGallery(out, *m_gallery, list == ListLines::Kept && m_gallery->listKept);
    for (const RecordedFile &file : m_files) {
        out += kindWord(file);
        out += '\t';
        escapedfields::append(out, file.path);
        if (file.vouched()) {
            out += '\t';
            out += QByteArray::number(file.made.size);
            out += '\t';
            out += QByteArray::number(file.made.modified);
            out += '\t';
            out += file.made.hash;
            out += '\t';
            escapedfields::append(out, file.shape);
            out += '\t';
            escapedfields::append(out, file.source);
        }
        out += '\n';
    }
    return out;
}

GalleryRecord GalleryRecord::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

// Holds one line at a time, so memory follows the files listed, not the bytes: a record of
// blank lines costs nothing, one too large is given up before it is read, and one listing
// too many files as soon as it has.
GalleryRecord GalleryRecord::read(QIODevice &device)
{
    GalleryRecord record;
    GalleryRecord damaged;
    damaged.m_damaged = true;
    if (device.size() > kLargestRecord)
        return damaged;
    // Room for the files of a record of usual lines (a page line is short, a picture line
    // five times as long), so a large one is not copied over as it grows.
    const auto expected = static_cast<qsizetype>(std::min<qint64>(device.size() / 100, kMostFiles));
    record.m_files.reserve(static_cast<size_t>(expected));
    record.m_positions.reserve(expected);
    QByteArray buffer(kLongestLine + 2, Qt::Uninitialized);
    RepeatedText shape;
    RepeatedText source;
    std::optional<QString> document;
    QByteArray list;
    qint64 total = 0;
    for (bool first = true;; first = false) {
        const qint64 length = device.readLine(buffer.data(), buffer.size());
        if (length <= 0) {
            if (document)
                record.m_gallery = recordedGallery(*document, list);
            return record;
        }
        QByteArrayView line(buffer.data(), length);
        total += length; // a file that grows while it is read
        if (total > kLargestRecord || (!line.endsWith('\n') && length > kLongestLine))
            return damaged;
        if (line.endsWith('\n'))
            line.chop(1);
        else if (first)
            return record;
        if (first) {
            if (line != QByteArrayView(kFirstLine))
                return record;
        } else if (line.startsWith(kDocumentWord)) {
            document = escapedfields::unescaped(line.sliced(qstrlen(kDocumentWord)));
        } else if (line.startsWith(kListWord)) {
            list += escapedfields::unescapedBytes(line.sliced(qstrlen(kListWord)));
        } else if (std::optional<RecordedFile> file = decodeLine(line, shape, source)) {
            record.put(std::move(*file));
            if (record.m_files.size() > kMostFiles)
                return damaged;
        }
    }
}

RecordedGallery GalleryRecord::recordedGallery(const QString &document, const QByteArray &list)
{
    RecordedGallery gallery;
    gallery.document = document;
    gallery.listKept = !list.isEmpty();
    if (gallery.listKept)
        gallery.contents = decodeGalleryDocument(list, gallery.damage);
    return gallery;
}

GalleryRecord GalleryRecord::load(const QString &folder)
{
    const QString path = folder + QLatin1String(kFileName);
    // Anything but a plain file (a link, a pipe, a device) is no record of ours, and reading a
    // pipe would wait for ever.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return read(file);
}

void GalleryRecord::save(const QString &folder) const
{
    const QString path = folder + QLatin1String(kFileName);
    const QByteArray bytes = encode();
    // A rebuild with nothing changed writes the record it read; that costs no wait for the disk.
    if (platform::holdsExactly(path, bytes))
        return;
    if (const std::optional<QString> failure = platform::saveWholeFile(path, bytes))
        throw platform::Failure(QStringLiteral("Cannot save \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(path), *failure));
}

} // namespace gallery
