// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagerowdelegate.h"

#include "imagelist/pathlines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace imagelist {

namespace {

constexpr int kMargin = 2; // around the picture and the text
constexpr int kGap = 6;    // between the picture and the text

// Mixes each channel linearly: share 0 gives a, 1 gives b, 0.35 gives 65% of a and 35% of b; the
// result is always opaque.
QColor blended(const QColor &a, const QColor &b, qreal share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// A frame, and for a picture that cannot be shown a hill and a sun in it: says "a picture
// belongs here" without alarming anyone.
void drawPlaceholder(QPainter &painter, const QRect &box, const QPalette &palette,
                     Thumbnail::State state)
{
    // Both colours lie between the background and the text, so the frame reads in light and dark
    // palettes alike.
    const QColor line = blended(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.35);
    const QColor fill = blended(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.08);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offsets put the antialiased 1-pixel outline on pixel centres so it stays
    // sharp; the frame sits 3 pixels further in at top and bottom than at the sides.
    const QRectF frame = QRectF(box).adjusted(1.5, 3.5, -1.5, -3.5);
    painter.setPen(QPen(line, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 2, 2);
    // Only a failed picture gets the hill and sun; one still loading shows the bare frame.
    if (state == Thumbnail::State::Failed) {
        // Every point is a fraction of the frame, so the drawing scales with the picture's side.
        const qreal w = frame.width(), h = frame.height();
        QPainterPath hill;
        hill.moveTo(frame.left() + w * 0.12, frame.bottom() - h * 0.18);
        hill.lineTo(frame.left() + w * 0.42, frame.top() + h * 0.40);
        hill.lineTo(frame.left() + w * 0.62, frame.top() + h * 0.62);
        hill.lineTo(frame.left() + w * 0.74, frame.top() + h * 0.50);
        hill.lineTo(frame.right() - w * 0.12, frame.bottom() - h * 0.18);
        hill.closeSubpath();
        painter.setBrush(line);
        painter.setPen(Qt::NoPen);
        painter.drawPath(hill);
        // 8% of the width, but never under 1.5 pixels so the sun stays visible in a tiny frame.
        const qreal sun = std::max(1.5, w * 0.08);
        painter.drawEllipse(QPointF(frame.right() - w * 0.28, frame.top() + h * 0.28), sun, sun);
    }
    painter.restore();
}

void drawPicture(QPainter &painter, const QRect &box, const QImage &image)
{
    // The image's ratio turns device pixels into logical ones: 64×64 pixels at ratio 2 draw as
    // 32×32, centred in the box.
    const qreal dpr = image.devicePixelRatio();
    const QSizeF size(image.width() / dpr, image.height() / dpr);
    const QRectF at(box.left() + (box.width() - size.width()) / 2,
                    box.top() + (box.height() - size.height()) / 2, size.width(), size.height());
    painter.drawImage(at, image);
}

// The file name in the item's text colour, the folder more quietly below it.
void drawPath(QPainter &painter, const QRect &text, const QStyleOptionViewItem &item,
              const QString &path)
{
    if (text.width() <= 0)
        return;
    const QFontMetrics &metrics = item.fontMetrics;
    const int lineHeight = metrics.lineSpacing();
    // As many lines as fit, but at least one: a 40-pixel area with a line spacing of 17 gives 2.
    const PathLines shown = pathLines(path, text.width(), std::max(1, text.height() / lineHeight),
                                      [&metrics](const QString &s) {
                                          return metrics.horizontalAdvance(s);
                                      });
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal
                                                                          : QPalette::Disabled;
    const QColor ink = item.palette.color(group, selected ? QPalette::HighlightedText
                                                           : QPalette::Text);
    const QColor paper = item.palette.color(group, selected ? QPalette::Highlight
                                                             : QPalette::Base);
    painter.save();
    painter.setFont(item.font);
    // Centres the block of lines vertically in the text area.
    int y = text.top() + (text.height() - int(shown.lines.size()) * lineHeight) / 2;
    for (qsizetype i = 0; i < shown.lines.size(); ++i) {
        // The file name's lines in full ink, the folder's 40% toward the background; blending with
        // the selection colours keeps this readable on selected rows.
        painter.setPen(i < shown.nameLines ? ink : blended(ink, paper, 0.4));
        painter.drawText(QRect(text.left(), y, text.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.lines.at(i));
        y += lineHeight;
    }
    painter.restore();
}

} // namespace

// A null loader is replaced by a default one, so m_loader is never null; the view is the
// delegate's parent.
ImageRowDelegate::ImageRowDelegate(QAbstractItemView &view,
                                   std::unique_ptr<ThumbnailLoader> loader)
    : QStyledItemDelegate(&view)
    , m_loader(loader ? std::move(loader) : std::make_unique<ThumbnailLoader>())
{
    QWidget *viewport = view.viewport();
    // Any finished picture repaints the whole viewport; with the viewport as context the
    // connection ends when it is destroyed.
    connect(m_loader.get(), &ThumbnailLoader::loaded, viewport,
            [viewport] { viewport->update(); });
}

ImageRowDelegate::~ImageRowDelegate() = default;

int ImageRowDelegate::pictureSide(const QFontMetrics &metrics)
{
    // At least 32 pixels: a line spacing of 20 gives 40, one of 12 gives 32.
    return std::max(32, 2 * metrics.lineSpacing());
}

QSize ImageRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // At least the picture plus its margins: a side of 32 makes rows at least 36 high.
    size.setHeight(std::max(size.height(), pictureSide(option.fontMetrics) + 2 * kMargin));
    return size;
}

void ImageRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString path = item.text;
    // The background, selection and focus as the style draws them; the text is drawn below.
    item.text.clear();
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect cell = item.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // Never taller than the cell, so a short row gets a smaller picture.
    const int side = std::min(pictureSide(item.fontMetrics), cell.height());
    const QRect box(cell.left(), cell.top() + (cell.height() - side) / 2, side, side);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // The picture is asked for in device pixels: a side of 32 at ratio 1.5 asks for 48×48, and
    // tagging the image with the ratio below draws it back at 32 logical pixels.
    const int pixels = int(std::lround(side * dpr));
    const Thumbnail thumbnail = m_loader->thumbnail(path, QSize(pixels, pixels));
    if (thumbnail.state == Thumbnail::State::Ready) {
        QImage image = thumbnail.image;
        image.setDevicePixelRatio(dpr);
        drawPicture(*painter, box, image);
    } else {
        drawPlaceholder(*painter, box, item.palette, thumbnail.state);
    }

    // The text starts after the picture and the gap.
    drawPath(*painter, cell.adjusted(side + kGap, 0, 0, 0), item, path);
}

} // namespace imagelist
