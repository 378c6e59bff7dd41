// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/thumbnailloader.h"

#include <QStyledItemDelegate>

#include <memory>

class QAbstractItemView;

namespace imagelist {

// Paints the path cell of a row of the image list: the picture small, at the screen's device
// pixels so it stays sharp at any scale, beside the file name in full and its folder, elided
// on the left (pathLines). A picture still loading shows an empty frame, one that cannot be
// read a neutral placeholder. Only painted rows ask the loader for their picture, and every
// picture that comes back repaints the list. Display only: the model's data is read, never
// changed. UI thread only, like the view it belongs to.
class ImageRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ImageRowDelegate(QAbstractItemView &view, std::unique_ptr<ThumbnailLoader> loader);
    ~ImageRowDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    ThumbnailLoader &loader() const { return *m_loader; }

    // The side of the square a picture is drawn in, in logical pixels: two lines of text.
    static int pictureSide(const QFontMetrics &metrics);

private:
    std::unique_ptr<ThumbnailLoader> m_loader;
};

} // namespace imagelist
