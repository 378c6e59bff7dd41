// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"

#include "platform/folderseparator.h"

#include <QDir>

namespace gallery {

QString GalleryPlan::indexPath() const
{
    return folder + QLatin1String("index.html");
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
    return folder + QLatin1String("images/") + image(i).name + QLatin1String("_small.bmp");
}

QString GalleryPlan::previewPath(int i) const
{
    return folder + QLatin1String("images/") + image(i).name + QLatin1String(".bmp");
}

QString outputFolderPrefix(const QString &folderText)
{
    return QDir::fromNativeSeparators(platform::withTrailingSeparator(folderText));
}

QString pageFileName(const QString &name)
{
    if (name == QLatin1String("index"))
        return QStringLiteral("index_.html");
    return name + QLatin1String(".html");
}

GalleryPlan planGallery(const QString &folderText, const std::vector<imagelist::ImageEntry> &rows)
{
    GalleryPlan plan;
    plan.folder = outputFolderPrefix(folderText);
    plan.images.reserve(rows.size());
    for (const imagelist::ImageEntry &row : rows) {
        PlannedImage image;
        image.sourcePath = row.path;
        image.pageName = pageName(row);
        image.name = safeFileName(image.pageName.label);
        image.pageFileName = pageFileName(image.name);
        image.caption = row.caption;
        plan.images.push_back(std::move(image));
    }
    return plan;
}

} // namespace gallery
