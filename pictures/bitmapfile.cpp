// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmapfile.h"

#include "bgrimage.h"
#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QSaveFile>

namespace pictures {

void saveBitmap(BgrImage &picture, const QString &path)
{
    QSaveFile file(path);
    std::optional<QString> failure;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failure = file.errorString();
    else
        failure = platform::commitWholeFile(file, picture.fileBytes());
    if (failure) {
        throw platform::Failure(QStringLiteral("The bitmap \"%1\" cannot be written: %2")
                                    .arg(QDir::toNativeSeparators(path), *failure));
    }
}

} // namespace pictures
