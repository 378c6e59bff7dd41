// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/viewerfiles.h"

#include "gallery/pagefile.h"

#include "platform/errorsink.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace gallery {

namespace {

// The files compiled in from web/ (gallery/CMakeLists.txt), under the names the gallery
// gives them.
constexpr const char *kLibraryFiles[]
    = {kViewerScriptName, "photoswipe.js", "photoswipe.css", "photoswipe-LICENSE.txt"};

} // namespace

QStringList viewerFileNames()
{
    QStringList names;
    for (const char *name : kLibraryFiles)
        names << QLatin1String(name);
    return names << QLatin1String(kPhotoListName);
}

void writeViewerLibrary(const QString &folder)
{
    for (const char *name : kLibraryFiles) {
        QFile resource(QLatin1String(":/albrivo/viewer/") + QLatin1String(name));
        if (!resource.open(QIODevice::ReadOnly))
            throw platform::Failure(QStringLiteral("The viewer file %1 is missing from the program")
                                        .arg(QLatin1String(name)));
        QSaveFile file(folder + QLatin1String(name));
        openPageFile(file);
        commitPageFile(file, resource.readAll());
    }
}

QString photoListScript(const std::vector<PageImage> &images, const std::optional<QSize> &preview)
{
    QJsonArray list;
    for (const PageImage &image : images) {
        // A clip plays on its page; the viewer shows pictures only.
        if (!image.clipSrc.isEmpty())
            continue;
        // A large picture's size depends on its source's proportions.
        const QSize size = image.largeSrc.isEmpty() ? preview.value_or(QSize(0, 0)) : QSize(0, 0);
        list.append(QJsonArray{image.largeSrc.isEmpty() ? image.previewSrc : image.largeSrc,
                               size.width(), size.height(), image.pageName.label});
    }
    return QLatin1String("window.albrivoPhotos = ")
           + QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))
           + QLatin1String(";\n");
}

} // namespace gallery
