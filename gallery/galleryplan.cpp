// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"

#include "pictures/originalcopy.h"
#include "platform/folderseparator.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace gallery {

namespace {

QString picturePath(const QString &name, const char *suffix, const QString &extension)
{
    return QLatin1String("images/") + name + QLatin1String(suffix) + extension;
}

// The files a row writes, folded for comparison: two names that differ only in case are one
// file once the gallery is copied to a Windows or macOS disk.
QStringList foldedOutputs(const QString &name, const QString &extension, ExtraPictures extras)
{
    QStringList files{pageFileName(name), picturePath(name, "", extension),
                      picturePath(name, "_small", extension)};
    if (extras.thumbnail2x)
        files << picturePath(name, "_small@2x", extension);
    if (extras.preview2x)
        files << picturePath(name, "@2x", extension);
    if (extras.large)
        files << picturePath(name, "@large", extension);
    for (QString &file : files)
        file = file.toCaseFolded();
    return files;
}

// The files of the rows planned so far, and per name the first suffix not yet known to be
// taken, so that many rows of one name cost a step each rather than a walk past every
// earlier one.
struct TakenNames
{
    QSet<QString> files;
    QHash<QString, int> nextSuffix; // by case-folded name
};

// The name itself when none of its files is taken yet, otherwise the first of NAME-2,
// NAME-3, ... that frees all three. A preview "x_small.bmp" is the thumbnail of "x" and
// "index_.html" is the page of "index", so whole file names are compared, not bases. Files
// are only ever added, so a suffix once found taken stays taken and the search for the next
// row of the same name can start where this one ended.
QString unusedName(const QString &name, const QString &extension, ExtraPictures extras,
                   TakenNames &taken)
{
    int &next = taken.nextSuffix[name.toCaseFolded()];
    for (int k = std::max(next, 1);; ++k) {
        const QString candidate = k == 1 ? name : name + QLatin1Char('-') + QString::number(k);
        const QStringList files = foldedOutputs(candidate, extension, extras);
        if (std::none_of(files.begin(), files.end(),
                         [&taken](const QString &file) { return taken.files.contains(file); })) {
            for (const QString &file : files)
                taken.files.insert(file);
            next = k + 1;
            return candidate;
        }
    }
}

} // namespace

QString GalleryPlan::indexPath() const
{
    return folder + QLatin1String(kIndexFileName);
}

QString GalleryPlan::imagesFolder() const
{
    return folder + QLatin1String("images");
}

QString GalleryPlan::pagePath(int i) const
{
    return folder + image(i).pageFileName;
}

QString GalleryPlan::thumbnailPath(int i) const
{
    return folder + QLatin1String("images/") + image(i).name + QLatin1String("_small")
           + image(i).pictureExtension;
}

QString GalleryPlan::previewPath(int i) const
{
    return folder + QLatin1String("images/") + image(i).name + image(i).pictureExtension;
}

QString PlannedClip::mimeType() const
{
    return extension == QLatin1String(".webm") ? QStringLiteral("video/webm")
                                               : QStringLiteral("video/mp4");
}

// A clip's original keeps its container (MOV stays MOV), only its metadata goes.
QString GalleryPlan::originalFileName(int i) const
{
    const QString &source = image(i).sourcePath;
    if (image(i).clip)
        return image(i).name + QLatin1Char('.') + QFileInfo(source).suffix().toLower();
    return image(i).name + pictures::originalExtension(source);
}

QString GalleryPlan::clipPath(int i) const
{
    const PlannedImage &row = image(i);
    return row.clip ? folder + QLatin1String(kVideosFolder) + QLatin1Char('/') + row.name
                          + row.clip->extension
                    : QString();
}

bool GalleryPlan::hasClips() const
{
    return std::any_of(images.begin(), images.end(),
                       [](const PlannedImage &image) { return image.clip.has_value(); });
}

QString GalleryPlan::originalPath(int i) const
{
    return folder + QLatin1String(kOriginalsFolder) + QLatin1Char('/') + originalFileName(i);
}

QString GalleryPlan::thumbnail2xPath(int i) const
{
    return extras.thumbnail2x
               ? folder + picturePath(image(i).name, "_small@2x", image(i).pictureExtension)
               : QString();
}

QString GalleryPlan::preview2xPath(int i) const
{
    return extras.preview2x ? folder + picturePath(image(i).name, "@2x", image(i).pictureExtension)
                            : QString();
}

QString GalleryPlan::largePath(int i) const
{
    return extras.large ? folder + picturePath(image(i).name, "@large", image(i).pictureExtension)
                        : QString();
}

QStringList GalleryPlan::picturePaths(int i) const
{
    QStringList paths{previewPath(i), thumbnailPath(i)};
    for (const QString &path : {thumbnail2xPath(i), preview2xPath(i), largePath(i)})
        if (!path.isEmpty())
            paths << path;
    return paths;
}

QString outputFolderPrefix(const QString &folderText)
{
    return QDir::fromNativeSeparators(platform::withTrailingSeparator(folderText));
}

QString pageFileName(const QString &name)
{
    // "Index.html" and "index.html" are one file on a disk that ignores case.
    if (name.compare(QLatin1String("index"), Qt::CaseInsensitive) == 0)
        return name + QLatin1String("_.html");
    return name + QLatin1String(".html");
}

GalleryPlan withClipsAsStills(GalleryPlan plan, const std::vector<int> &rows)
{
    for (const int i : rows)
        plan.images[size_t(i - 1)].clip.reset();
    int slides = 0;
    for (PlannedImage &image : plan.images)
        image.slide = image.clip ? -1 : slides++;
    return plan;
}

GalleryPlan planGallery(const QString &folderText, const std::vector<imagelist::ImageEntry> &rows,
                        const QString &pictureExtension, ExtraPictures extras,
                        const std::vector<std::optional<PlannedClip>> &clips)
{
    GalleryPlan plan;
    plan.folder = outputFolderPrefix(folderText);
    plan.extras = extras;
    plan.images.reserve(rows.size());
    TakenNames taken;
    taken.files.reserve(static_cast<qsizetype>(3 * rows.size()));
    int slides = 0;
    for (const imagelist::ImageEntry &row : rows) {
        PlannedImage image;
        const size_t k = plan.images.size();
        if (k < clips.size())
            image.clip = clips[k];
        image.slide = image.clip ? -1 : slides++;
        image.sourcePath = row.path;
        image.pageName = pageName(row);
        image.name
            = unusedName(safeFileName(image.pageName.label), pictureExtension, extras, taken);
        image.pictureExtension = pictureExtension;
        image.pageFileName = pageFileName(image.name);
        image.caption = row.caption;
        plan.images.push_back(std::move(image));
    }
    return plan;
}

} // namespace gallery
