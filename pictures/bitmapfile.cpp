// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmapfile.h"

#include "bgrimage.h"
#include "platform/errorsink.h"

#include <QDir>
#include <QSaveFile>

namespace pictures {

void saveBitmap(BgrImage &picture, const QString &path)
{
    QSaveFile file(path);
    const QByteArrayView bytes = picture.fileBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size()
        || !file.commit()) {
        throw platform::Failure(QStringLiteral("The bitmap \"%1\" cannot be written: %2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

} // namespace pictures
