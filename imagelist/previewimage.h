// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace imagelist {

// The picture a row names, as the title and caption editor previews it.
struct PreviewImage
{
    QImage image;    // null when the picture could not be read
    QString problem; // why, in the reader's words
};

// Reads the picture at path already scaled to fit box (keeping its proportions, never
// enlarged), so a large photograph is decoded at the preview's size, not in full. Slow
// for big files: call it off the UI thread. Safe on any thread.
PreviewImage loadPreview(const QString &path, QSize box);

} // namespace imagelist
