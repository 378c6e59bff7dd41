// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/previewimage.h"

#include <QImageReader>

namespace imagelist {

// Decodes the picture at path no larger than box, letting the reader scale while decoding and
// rescaling the result afterwards only when the reader did not.
PreviewImage loadPreview(const QString &path, QSize box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    PreviewImage preview{reader.read(), {}};
    if (preview.image.isNull())
        preview.problem = reader.errorString();
    else if (preview.image.width() > box.width() || preview.image.height() > box.height())
        // Readers that ignore the scaled size (or report no size up front).
        preview.image = preview.image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return preview;
}

} // namespace imagelist
