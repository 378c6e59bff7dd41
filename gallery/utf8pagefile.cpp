// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/utf8pagefile.h"

#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QSaveFile>

namespace gallery {

namespace {

QString describe(const char *action, const QString &path, const QString &reason)
{
    // The result reads like: Cannot create "C:\x\page.html": reason.
    return QLatin1String(action) + QLatin1String(" \"") + QDir::toNativeSeparators(path)
           + QLatin1String("\": ") + reason;
}

} // namespace

void writeUtf8Page(const QString &path, const QString &text)
{
    QSaveFile file(path);
    // commitWholeFile returns a failure text when writing or committing fails, and nothing on
    // success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw platform::Failure(describe("Cannot create", path, file.errorString()));
    if (const std::optional<QString> failure = platform::commitWholeFile(file, text.toUtf8()))
        throw platform::Failure(describe("Cannot save", path, *failure));
}

} // namespace gallery
