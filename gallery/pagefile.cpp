// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagefile.h"

#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QSaveFile>

namespace gallery {

namespace {

// Builds the message as ACTION "PATH": REASON, with the path shown in the system's own separators.
platform::Failure failure(const char *action, const QString &path, const QString &reason)
{
    return platform::Failure(QLatin1String(action) + QLatin1String(" \"")
                             + QDir::toNativeSeparators(path) + QLatin1String("\": ") + reason);
}

} // namespace

void openPageFile(QSaveFile &file)
{
    // QSaveFile resolves a link when it opens, so the link has to go before.
    if (const std::optional<QString> reason = platform::removeLink(file.fileName()))
        throw failure("Cannot create", file.fileName(), *reason);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failure("Cannot create", file.fileName(), file.errorString());
}

void commitPageFile(QSaveFile &file, QByteArrayView bytes)
{
    // A file that already holds exactly these bytes is left alone. Cancelling discards the
    // temporary file, so neither the content nor the time stamp of the existing file changes.
    if (platform::holdsExactly(file.fileName(), bytes)) {
        file.cancelWriting();
        return;
    }
    if (const std::optional<QString> reason = platform::commitWholeFile(file, bytes))
        throw failure("Cannot save", file.fileName(), *reason);
}

// Opening comes first because openPageFile removes a link under the path. commitPageFile can then
// still cancel when the bytes already match.
void writeUtf8Page(const QString &path, const QString &text)
{
    QSaveFile file(path);
    openPageFile(file);
    commitPageFile(file, text.toUtf8());
}

} // namespace gallery
