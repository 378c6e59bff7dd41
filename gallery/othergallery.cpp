// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/othergallery.h"

#include "gallery/galleryplan.h"
#include "gallery/modernpage.h"
#include "gallery/optiontable.h"
#include "gallery/textfilewriter.h"
#include "platform/folderseparator.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace gallery {

namespace {

// Enough for any title a person types; a longer one is not compared.
constexpr qint64 kIndexHead = 1024 * 1024;

// The bytes between <title> and </title> of the folder's index page; nullopt when there is no
// such page or title.
std::optional<QByteArray> indexTitleBytes(const QString &folder)
{
    const QString path = folder + QLatin1String(kIndexFileName);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kIndexHead);
    const qsizetype start = head.indexOf("<title>");
    const qsizetype end = start < 0 ? -1 : head.indexOf("</title>", start);
    if (end < 0)
        return std::nullopt;
    return head.mid(start + 7, end - start - 7);
}

// Classic pages hold the title as typed, in ISO-8859-1 with a character reference for
// anything beyond; modern ones escape it in UTF-8. Either way it is written from the title
// alone, so comparing the bytes a build would write decides without decoding.
bool writtenAs(const QByteArray &written, const QString &title)
{
    return written == TextFileWriter::encode(title) || written == escapeHtml(title).toUtf8();
}

// The title for the user to read, as well as the page allows.
QString shownTitle(const QByteArray &written, const QString &folder)
{
    QFile file(folder + QLatin1String(kIndexFileName));
    const bool modern = file.open(QIODevice::ReadOnly) && file.read(15) == "<!DOCTYPE html>";
    QString text = modern ? QString::fromUtf8(written) : QString::fromLatin1(written);
    if (modern) {
        return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    static const QRegularExpression reference(QStringLiteral("&#([0-9]{1,7});"));
    QString shown;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &match : reference.globalMatch(text)) {
        shown += text.mid(at, match.capturedStart() - at);
        const char32_t code = match.captured(1).toUInt();
        shown += code <= 0x10FFFF ? QString::fromUcs4(&code, 1) : match.captured();
        at = match.capturedEnd();
    }
    return shown + text.mid(at);
}

} // namespace

std::optional<OtherGallery> otherGallery(const QString &folder, const GalleryRecord &record,
                                         const GalleryIdentity &self)
{
    if (record.damaged() || (record.empty() && !record.gallery()))
        return std::nullopt;
    OtherGallery other;
    other.folder = folder;
    if (const std::optional<RecordedGallery> &gallery = record.gallery()) {
        if (sameDocumentPath(gallery->document, self.document))
            return std::nullopt;
        const auto title = gallery->contents.options.find(option::title.keyText());
        if (title != gallery->contents.options.end())
            other.title = title->second;
        else if (const std::optional<QByteArray> written = indexTitleBytes(folder))
            other.title = shownTitle(*written, folder);
    } else {
        const std::optional<QByteArray> written = indexTitleBytes(folder);
        if (!written || writtenAs(*written, self.title))
            return std::nullopt;
        other.title = shownTitle(*written, folder);
    }
    for (const RecordedFile &file : record.files()) {
        const QFileInfo info(folder + file.path);
        if (!info.isFile() && !info.isSymLink())
            continue;
        ++other.files;
        if (file.kind == RecordedFile::Kind::Page && file.path.endsWith(QLatin1String(".html")))
            ++other.pages;
    }
    return other;
}

std::optional<OtherGallery> otherGalleryIn(const QString &folder, const GalleryIdentity &self)
{
    return otherGallery(folder, GalleryRecord::load(folder), self);
}

std::optional<RecordedGallery> galleryInFolder(const QString &folder)
{
    const QString at = platform::withTrailingSeparator(folder);
    std::optional<RecordedGallery> gallery = GalleryRecord::load(at).gallery();
    if (gallery)
        gallery->contents.options.insert_or_assign(option::outputFolder.keyText(), at);
    return gallery;
}

} // namespace gallery
