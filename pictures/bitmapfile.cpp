// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmapfile.h"

#include "bgrimage.h"
#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QDir>

namespace pictures {

void saveBitmap(BgrImage &picture, const QString &path)
{
    // fileBytes() writes the header into the picture's own buffer, hence the non-const reference;
    // saveWholeFile returns a reason only on failure.
    if (const std::optional<QString> failure = platform::saveWholeFile(path, picture.fileBytes())) {
        throw platform::Failure(QStringLiteral("The bitmap \"%1\" cannot be written: %2")
                                    .arg(QDir::toNativeSeparators(path), *failure));
    }
}

} // namespace pictures
