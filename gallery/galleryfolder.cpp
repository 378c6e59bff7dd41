// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryfolder.h"

#include "core/pictureextensions.h"
#include "gallery/pagenames.h"
#include "gallery/pageset.h"
#include "pictures/originalcopy.h"
#include "gallery/viewerfiles.h"
#include "pictures/outputcheck.h"
#include "pictures/outputformat.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gallery {

namespace {

std::filesystem::path fsPath(const QString &folder, const QString &relative = {})
{
    const QString base = folder.isEmpty() ? QStringLiteral("./") : folder;
    return std::filesystem::path(base.toStdU16String())
           / std::filesystem::path(relative.toStdU16String());
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

// What the record names as the maker's shape of a photo offered for download: the copy
// depends on nothing but its source.
constexpr char kOriginalShape[] = "original";

const QString &originalsPrefix()
{
    static const QString prefix = QLatin1String(kOriginalsFolder) + QLatin1Char('/');
    return prefix;
}

// An original is "NAME" and the extension a copy is given, which a copy's own extension
// maps to unchanged (".jpg" stays ".jpg", ".heic" would become ".png").
// A clip's original keeps its own extension in lower case.
bool isClipExtension(const QString &extension)
{
    return std::any_of(core::kClipExtensions.begin(), core::kClipExtensions.end(),
                       [&](std::string_view known) {
                           return extension
                                  == QLatin1Char('.')
                                         + QLatin1String(known.data(), qsizetype(known.size()));
                       });
}

bool couldBeOriginal(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    const QString extension = name.mid(dot);
    return (pictures::originalExtension(QLatin1Char('x') + extension) == extension
            || isClipExtension(extension))
           && safeFileName(name.left(dot)) == name.left(dot);
}

const QString &videosPrefix()
{
    static const QString prefix = QLatin1String(kVideosFolder) + QLatin1Char('/');
    return prefix;
}

// A web clip is "NAME.mp4" or "NAME.webm" (pictures/webclip.h).
bool couldBeClip(const QString &name)
{
    for (const char *extension : {".mp4", ".webm"}) {
        if (name.endsWith(QLatin1String(extension))) {
            const QString base = name.chopped(qsizetype(qstrlen(extension)));
            return !base.isEmpty() && safeFileName(base) == base;
        }
    }
    return false;
}

// A record is a file anyone can edit; a build deletes only names it could have written
// itself for some row: index.html, the style sheet, the viewer's files or a page "NAME.html" beside the index,
// a picture "NAME.bmp", "NAME_small.jpg", ... in images/, where NAME is a safe file name
// (pagenames.h) and the extension is written as the build writes it.
bool couldBeOurs(const QString &path)
{
    if (path.startsWith(originalsPrefix()))
        return couldBeOriginal(path.mid(originalsPrefix().size()));
    if (path.startsWith(videosPrefix()))
        return couldBeClip(path.mid(videosPrefix().size()));
    const bool picture = path.startsWith(QLatin1String("images/"));
    const QString name = picture ? path.mid(7) : path;
    if (!picture
        && (name == QLatin1String(kIndexFileName) || name == QLatin1String(kStyleSheetName)
            || viewerFileNames().contains(name)))
        return true;
    QStringList extensions{QStringLiteral(".html"), QStringLiteral(".zip")};
    if (picture) {
        extensions.clear();
        for (pictures::OutputFormat format : pictures::kOutputFormats)
            extensions << pictures::outputExtension(format);
    }
    for (const QString &extension : extensions) {
        if (name.endsWith(extension)) {
            QString base = name.chopped(extension.size());
            // The extra pictures' suffixes (galleryplan.h) are no part of a safe name.
            for (const char *suffix : {"@2x", "@large"})
                if (picture && base.endsWith(QLatin1String(suffix)))
                    base.chop(qsizetype(qstrlen(suffix)));
            return safeFileName(base) == base;
        }
    }
    return false;
}

bool sameMaker(const RecordedFile *recorded, const QString &source,
               const SourceFingerprint &print, const QString &shape)
{
    return recorded && recorded->vouched() && recorded->source == source
           && recorded->shape == shape && vouchesFor(recorded->made, print, source);
}

} // namespace

GalleryFolder::GalleryFolder(const GalleryPlan &plan, QStringList sharedFiles)
    : m_first(plan), m_plan(&plan), m_sharedFiles(std::move(sharedFiles)),
      m_previous(GalleryRecord::load(plan.folder)),
      m_pictures(static_cast<size_t>(plan.count()))
{
}

QStringList GalleryFolder::pagesBesideTheImages() const
{
    return QStringList{relative(m_plan->indexPath())} + m_sharedFiles;
}

QString GalleryFolder::relative(const QString &path) const
{
    return path.mid(m_plan->folder.size());
}

QStringList GalleryFolder::outputsOf(const GalleryPlan &plan, int i) const
{
    QStringList outputs{relative(plan.pagePath(i))};
    for (const QString &path : plan.picturePaths(i))
        outputs << relative(path);
    if (plan.originals)
        outputs << relative(plan.originalPath(i));
    return outputs;
}

QString GalleryFolder::clipOf(const GalleryPlan &plan, int i) const
{
    const QString path = plan.clipPath(i);
    return path.isEmpty() ? QString() : relative(path);
}

QStringList GalleryFolder::filesOf(const GalleryPlan &plan, int i) const
{
    QStringList files = outputsOf(plan, i);
    if (const QString clip = clipOf(plan, i); !clip.isEmpty())
        files << clip;
    return files;
}

// The record's entry for the file at `path`. Its name may differ in case only where the disk
// ignores case, the two names being one file; on a disk that tells case apart, a record
// listing "Beach.html" says nothing of "beach.html".
const RecordedFile *GalleryFolder::recorded(const QString &path) const
{
    const RecordedFile *file = m_previous.find(path);
    if (!file || file->path == path)
        return file;
    std::error_code error;
    return std::filesystem::equivalent(fsPath(m_plan->folder, path),
                                       fsPath(m_plan->folder, file->path), error)
               ? file
               : nullptr;
}

// After replan(), the files of the first plan by their case-folded names, the index and
// shared files included: the record on disk lists them since saveBeginning().
QHash<QString, QString> GalleryFolder::firstPlanFiles() const
{
    QHash<QString, QString> files;
    if (m_plan == &m_first)
        return files;
    for (const QString &page : pagesBesideTheImages())
        files.insert(page.toCaseFolded(), page);
    for (int k = 1; k <= m_first.count(); ++k) {
        for (const QString &output : filesOf(m_first, k))
            files.insert(output.toCaseFolded(), output);
    }
    return files;
}

QStringList GalleryFolder::foreignFiles() const
{
    QStringList foreign;
    // A link in the gallery leads out of it: whatever it points to is someone else's.
    for (const QString &path : {QString::fromLatin1(GalleryRecord::kFileName),
                                QStringLiteral("images"), QString::fromLatin1(kOriginalsFolder),
                                QString::fromLatin1(kVideosFolder)}) {
        if (isLink(m_plan->folder + path))
            foreign << path;
    }
    QStringList outputs = pagesBesideTheImages();
    if (!m_plan->archiveName.isEmpty())
        outputs << m_plan->archiveName;
    for (int i = 1; i <= m_plan->count(); ++i)
        outputs += filesOf(*m_plan, i);
    const QHash<QString, QString> first = firstPlanFiles();
    // A name in another case is the first plan's only where it is the same file.
    const auto listedFirst = [&](const QString &path) {
        const auto it = first.constFind(path.toCaseFolded());
        std::error_code error;
        return it != first.constEnd()
               && (*it == path
                   || std::filesystem::equivalent(fsPath(m_plan->folder, path),
                                                  fsPath(m_plan->folder, *it), error));
    };
    for (const QString &path : outputs) {
        // A folder in the way is not replaced but reported when the build reaches it.
        const QFileInfo file(m_plan->folder + path);
        if (file.isSymLink()
            || (!recorded(path) && !listedFirst(path) && file.exists() && !file.isDir()))
            foreign << path;
    }
    return foreign;
}

void GalleryFolder::notePicture(int i, const pictures::PictureJob &job, const QString &shape)
{
    Picture &picture = this->picture(i);
    picture.source = job.sourcePath;
    picture.print = fingerprintOf(job.sourcePath);
    picture.shape = shape;
}

void GalleryFolder::keepIfUnchanged(int i, const pictures::PictureJob &job)
{
    Picture &picture = this->picture(i);
    const QStringList outputs = pictures::outputPaths(job);
    picture.kept = picture.print.readable()
                   && std::all_of(outputs.begin(), outputs.end(), [&](const QString &path) {
                          return sameMaker(recorded(relative(path)), picture.source,
                                           picture.print, picture.shape)
                                 && !isLink(path) && pictures::isWholeOutput(path, job.format);
                      });
}

// Whether the plain file at `path` was made from image i's source as notePicture() found it,
// with `shape`, as the record says.
bool GalleryFolder::madeFromSameSource(int i, const QString &path, const QString &shape) const
{
    const Picture &picture = this->picture(i);
    const QFileInfo file(path);
    return picture.print.readable()
           && sameMaker(recorded(relative(path)), picture.source, picture.print, shape)
           && !file.isSymLink() && file.isFile();
}

void GalleryFolder::keepOriginalIfUnchanged(int i)
{
    picture(i).originalKept =
        madeFromSameSource(i, m_plan->originalPath(i), QString::fromLatin1(kOriginalShape));
}

void GalleryFolder::keepClipIfUnchanged(int i)
{
    picture(i).clipKept = madeFromSameSource(i, m_plan->clipPath(i), picture(i).clipShape);
}

void GalleryFolder::originalMade(int i)
{
    picture(i).originalMade = true;
}

std::vector<ArchiveMember> GalleryFolder::archiveMembers() const
{
    std::vector<ArchiveMember> members;
    for (int i = 1; i <= m_plan->count(); ++i) {
        const QString path = m_plan->originals ? m_plan->originalPath(i) : m_plan->previewPath(i);
        members.push_back({path, QFileInfo(path).fileName()});
    }
    return members;
}

// Every member's name, source fingerprint and shape: the ZIP holds the same bytes exactly
// when all of them agree.
QString GalleryFolder::archiveDigest() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const std::vector<ArchiveMember> members = archiveMembers();
    for (int i = 1; i <= m_plan->count(); ++i) {
        const Picture &picture = this->picture(i);
        const QString shape = m_plan->originals ? QString::fromLatin1(kOriginalShape)
                                                : picture.shape;
        const QStringList fields{members[static_cast<size_t>(i - 1)].name, picture.source,
                                 QString::number(picture.print.size),
                                 QString::number(picture.print.modified),
                                 QString::fromLatin1(picture.print.hash), shape};
        hash.addData(fields.join(QLatin1Char('\t')).toUtf8());
        hash.addData("\n");
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool GalleryFolder::archiveKept() const
{
    const RecordedFile *file = recorded(m_plan->archiveName);
    const QFileInfo info(m_plan->archivePath());
    return file && file->kind == RecordedFile::Kind::Archive && file->shape == archiveDigest()
           && !info.isSymLink() && info.isFile();
}

RecordedFile GalleryFolder::archiveEntry(bool vouched) const
{
    return {RecordedFile::Kind::Archive, m_plan->archiveName, {}, {},
            vouched ? archiveDigest() : QString()};
}

void GalleryFolder::pictureMade(int i)
{
    picture(i).made = true;
}

void GalleryFolder::pictureLost(int i)
{
    picture(i).kept = false;
    picture(i).made = false;
}

void GalleryFolder::replan(const GalleryPlan &plan, std::vector<int> from)
{
    m_plan = &plan;
    m_from = std::move(from);
    for (int i = 1; i <= plan.count(); ++i) {
        picture(i).moved = plan.image(i).name != m_first.image(firstPosition(i)).name;
        // Copied again under its new name; the old one goes with the stale files.
        if (picture(i).moved) {
            picture(i).originalKept = false;
            picture(i).clipKept = false;
        }
    }
}

RecordedFile GalleryFolder::pictureEntry(const QString &path, const Picture &picture,
                                        bool vouched) const
{
    RecordedFile file;
    file.kind = RecordedFile::Kind::Picture;
    file.path = path;
    if (vouched) {
        file.source = picture.source;
        file.made = picture.print;
        file.shape = picture.shape;
    }
    return file;
}

RecordedFile GalleryFolder::originalEntry(const QString &path, const Picture &picture,
                                         bool vouched) const
{
    RecordedFile file = pictureEntry(path, picture, vouched);
    if (vouched)
        file.shape = QString::fromLatin1(kOriginalShape);
    return file;
}

RecordedFile GalleryFolder::clipEntry(const QString &path, const Picture &picture,
                                     bool vouched) const
{
    RecordedFile file = pictureEntry(path, picture, vouched);
    if (vouched)
        file.shape = picture.clipShape;
    return file;
}

void GalleryFolder::putOutputs(GalleryRecord &record, const QStringList &outputs,
                               const QString &clip, const Picture &picture) const
{
    if (!clip.isEmpty())
        record.put(clipEntry(clip, picture, picture.clipKept && !picture.moved));
    record.put({RecordedFile::Kind::Page, outputs[0], {}, {}, {}});
    for (const QString &output : outputs.mid(1, pictureCount(outputs)))
        record.put(pictureEntry(output, picture, picture.kept && !picture.moved));
    if (m_plan->originals)
        record.put(
            originalEntry(outputs.back(), picture, picture.originalKept && !picture.moved));
}

void GalleryFolder::saveBeginning() const
{
    GalleryRecord record = m_previous;
    record.setGallery(m_gallery);
    for (const QString &page : pagesBesideTheImages())
        record.put({RecordedFile::Kind::Page, page, {}, {}, {}});
    for (int k = 1; k <= m_first.count(); ++k)
        putOutputs(record, outputsOf(m_first, k), clipOf(m_first, k),
                   m_pictures[static_cast<size_t>(k - 1)]);
    for (int i = 1; m_plan != &m_first && i <= m_plan->count(); ++i)
        putOutputs(record, outputsOf(*m_plan, i), clipOf(*m_plan, i), picture(i));
    // An entry of the last build stays: its digest tells whatever ZIP is there from this
    // build's, which takes the name only once whole.
    if (!m_plan->archiveName.isEmpty() && !record.find(m_plan->archiveName))
        record.put(archiveEntry(false));
    record.save(m_plan->folder);
}

// Whether two names that differ only in case are one file here: on a disk that ignores case
// the old name is the new file, on one that does not it is a stale file of its own.
bool GalleryFolder::sameFile(const QString &path, const QString &other) const
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(fsPath(m_plan->folder, path),
                                                  fsPath(m_plan->folder, other), error);
    return same || error;
}

// Only a plain file (never a link's target, never a folder) by a name the build could have
// written, whose folder, every link resolved, is the gallery folder or its images folder.
bool GalleryFolder::mayRemove(const QString &path, const std::filesystem::path &folder) const
{
    namespace fs = std::filesystem;
    if (folder.empty() || !couldBeOurs(path))
        return false;
    const fs::path file = fsPath(m_plan->folder, path);
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(file, error)))
        return false;
    const fs::path parent = fs::canonical(file.parent_path(), error);
    if (error)
        return false;
    if (path.startsWith(QLatin1String("images/")))
        return parent == folder / "images";
    if (path.startsWith(originalsPrefix()))
        return parent == folder / kOriginalsFolder;
    if (path.startsWith(videosPrefix()))
        return parent == folder / kVideosFolder;
    return parent == folder;
}

int GalleryFolder::finish(bool removeStale)
{
    GalleryRecord record;
    record.setGallery(m_gallery);
    const auto exists = [this](const QString &path) {
        return QFileInfo::exists(m_plan->folder + path);
    };
    for (const QString &page : pagesBesideTheImages()) {
        if (exists(page))
            record.put({RecordedFile::Kind::Page, page, {}, {}, {}});
    }
    for (int i = 1; i <= m_plan->count(); ++i) {
        const Picture &picture = this->picture(i);
        const QStringList outputs = outputsOf(*m_plan, i);
        if (exists(outputs[0]))
            record.put({RecordedFile::Kind::Page, outputs[0], {}, {}, {}});
        for (const QString &output : outputs.mid(1, pictureCount(outputs))) {
            if (picture.kept || picture.made)
                record.put(pictureEntry(output, picture, true));
            else if (exists(output))
                record.put(pictureEntry(output, picture, false));
        }
        const QString clip = clipOf(*m_plan, i);
        const bool clipWritten = picture.clipKept || picture.clipMade;
        if (!clip.isEmpty() && (clipWritten || exists(clip)))
            record.put(clipEntry(clip, picture, clipWritten));
        const bool originalWritten = picture.originalKept || picture.originalMade;
        if (m_plan->originals && (originalWritten || exists(outputs.back())))
            record.put(originalEntry(outputs.back(), picture, originalWritten));
    }
    if (!m_plan->archiveName.isEmpty() && exists(m_plan->archiveName))
        record.put(archiveEntry(m_archiveMade || archiveKept()));
    int removed = 0;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(fsPath(m_plan->folder), error);
    const auto leftOver = [&](RecordedFile::Kind kind, const QString &path) {
        if (!exists(path))
            return;
        if (const RecordedFile *now = record.find(path);
            now && (now->path == path || sameFile(path, now->path)))
            return;
        if (!mayRemove(path, folder)) // no file of ours: no longer listed
            return;
        if (removeStale && QFile::remove(m_plan->folder + path))
            ++removed;
        else if (!record.find(path)) // a record holds one of names that differ in case
            record.put({kind, path, {}, {}, {}});
    };
    for (const RecordedFile &file : m_previous.files())
        leftOver(file.kind, file.path);
    // After replan(), what is left under the first plan's names: a picture that could not
    // be moved, or part of one that failed.
    for (int k = 1; m_plan != &m_first && k <= m_first.count(); ++k) {
        const QStringList files = filesOf(m_first, k);
        leftOver(RecordedFile::Kind::Page, files[0]);
        for (const QString &file : files.mid(1))
            leftOver(RecordedFile::Kind::Picture, file);
    }
    record.save(m_plan->folder);
    return removed;
}

} // namespace gallery
