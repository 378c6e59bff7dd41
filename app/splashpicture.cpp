// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splashpicture.h"

#include <QDir>

namespace app {

namespace {
constexpr char kSplashFolder[] = "Splash";
}

QString firstSplashPicture(const QString &programFolder)
{
    const QDir folder(QDir(programFolder).filePath(QString::fromLatin1(kSplashFolder)));
    // Without QDir::Hidden and QDir::System the listing leaves out hidden files and
    // sockets, devices and broken links, which are no pictures to show.
    const QStringList names = folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (names.isEmpty())
        return {};
    return folder.filePath(names.first());
}

} // namespace app
