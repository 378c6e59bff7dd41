// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryfolder.h"

#include "pictures/outputcheck.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace gallery {

namespace {

// A record is a file anyone can edit; a build deletes only names it could have written
// itself, never a path that leads out of the gallery.
bool couldBeOurs(const QString &path)
{
    const QString name = path.startsWith(QLatin1String("images/")) ? path.mid(7) : path;
    return !name.isEmpty() && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && name != QLatin1String("..")
           && name != QLatin1String(".");
}

bool sameMaker(const RecordedFile *recorded, const QString &source,
               const SourceFingerprint &print, const QString &shape)
{
    return recorded && recorded->vouched() && recorded->source == source
           && recorded->shape == shape && vouchesFor(recorded->made, print, source);
}

} // namespace

GalleryFolder::GalleryFolder(const GalleryPlan &plan, QStringList sharedFiles)
    : m_plan(plan), m_sharedFiles(std::move(sharedFiles)),
      m_previous(GalleryRecord::load(plan.folder)),
      m_pictures(static_cast<size_t>(plan.count()))
{
}

QStringList GalleryFolder::pagesBesideTheImages() const
{
    return QStringList{relative(m_plan.indexPath())} + m_sharedFiles;
}

QString GalleryFolder::relative(const QString &path) const
{
    return path.mid(m_plan.folder.size());
}

QStringList GalleryFolder::outputsOf(int i) const
{
    return {relative(m_plan.pagePath(i)), relative(m_plan.previewPath(i)),
            relative(m_plan.thumbnailPath(i))};
}

QStringList GalleryFolder::foreignFiles() const
{
    QStringList outputs = pagesBesideTheImages();
    for (int i = 1; i <= m_plan.count(); ++i)
        outputs += outputsOf(i);
    QStringList foreign;
    for (const QString &path : outputs) {
        // A folder in the way is not replaced but reported when the build reaches it.
        const QFileInfo file(m_plan.folder + path);
        if (!m_previous.find(path) && file.exists() && !file.isDir())
            foreign << path;
    }
    return foreign;
}

void GalleryFolder::notePicture(int i, const pictures::PictureJob &job, const QString &shape)
{
    Picture &picture = m_pictures.at(static_cast<size_t>(i - 1));
    picture.source = job.sourcePath;
    picture.print = fingerprintOf(job.sourcePath);
    picture.shape = shape;
}

void GalleryFolder::keepIfUnchanged(int i, const pictures::PictureJob &job)
{
    Picture &picture = m_pictures.at(static_cast<size_t>(i - 1));
    picture.kept = picture.print.readable()
                   && sameMaker(m_previous.find(relative(job.previewPath)), picture.source,
                                picture.print, picture.shape)
                   && sameMaker(m_previous.find(relative(job.thumbnailPath)), picture.source,
                                picture.print, picture.shape)
                   && pictures::isWholeOutput(job.previewPath, job.format)
                   && pictures::isWholeOutput(job.thumbnailPath, job.format);
}

void GalleryFolder::pictureMade(int i)
{
    m_pictures.at(static_cast<size_t>(i - 1)).made = true;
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

void GalleryFolder::saveBeginning() const
{
    GalleryRecord record = m_previous;
    for (const QString &page : pagesBesideTheImages())
        record.put({RecordedFile::Kind::Page, page, {}, {}, {}});
    for (int i = 1; i <= m_plan.count(); ++i) {
        const Picture &picture = m_pictures[static_cast<size_t>(i - 1)];
        const QStringList outputs = outputsOf(i);
        record.put({RecordedFile::Kind::Page, outputs[0], {}, {}, {}});
        for (const QString &output : {outputs[1], outputs[2]})
            record.put(pictureEntry(output, picture, picture.kept));
    }
    record.save(m_plan.folder);
}

// Whether two names that differ only in case are one file here: on a disk that ignores case
// the old name is the new file, on one that does not it is a stale file of its own.
bool GalleryFolder::sameFile(const QString &path, const QString &other) const
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(
        std::filesystem::path(QString(m_plan.folder + path).toStdU16String()),
        std::filesystem::path(QString(m_plan.folder + other).toStdU16String()), error);
    return same || error;
}

int GalleryFolder::finish(bool removeStale)
{
    GalleryRecord record;
    const auto exists = [this](const QString &path) {
        return QFileInfo::exists(m_plan.folder + path);
    };
    for (const QString &page : pagesBesideTheImages()) {
        if (exists(page))
            record.put({RecordedFile::Kind::Page, page, {}, {}, {}});
    }
    for (int i = 1; i <= m_plan.count(); ++i) {
        const Picture &picture = m_pictures[static_cast<size_t>(i - 1)];
        const QStringList outputs = outputsOf(i);
        if (exists(outputs[0]))
            record.put({RecordedFile::Kind::Page, outputs[0], {}, {}, {}});
        for (const QString &output : {outputs[1], outputs[2]}) {
            if (picture.kept || picture.made)
                record.put(pictureEntry(output, picture, true));
            else if (exists(output))
                record.put(pictureEntry(output, picture, false));
        }
    }
    int removed = 0;
    for (const RecordedFile &file : m_previous.files()) {
        if (!exists(file.path))
            continue;
        if (const RecordedFile *now = record.find(file.path);
            now && (now->path == file.path || sameFile(file.path, now->path)))
            continue;
        if (removeStale && couldBeOurs(file.path) && QFile::remove(m_plan.folder + file.path))
            ++removed;
        else if (!record.find(file.path)) // a record holds one of names that differ in case
            record.put({file.kind, file.path, {}, {}, {}});
    }
    record.save(m_plan.folder);
    return removed;
}

} // namespace gallery
