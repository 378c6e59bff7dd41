// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelistview.h"

#include "imagelist/emptylisthint.h"
#include "imagelist/imagelist.h"
#include "imagelist/imagerowdelegate.h"
#include "imagelist/listtexts.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>

namespace imagelist {
namespace {

constexpr int kColumnWidth = 233; // 3500 twips at 96 dots per inch

QCursor dragCursor(const QString &programFolder)
{
    const QPixmap picture(QDir(programFolder).filePath(QStringLiteral("drag.ico")));
    if (programFolder.isEmpty() || picture.isNull())
        return QCursor(Qt::ClosedHandCursor);
    return QCursor(picture);
}

} // namespace

ImageListView::ImageListView(ImageList &list, const QString &programFolder,
                             ThumbnailDecode decodeThumbnail, QWidget *parent)
    : QTreeView(parent)
    , m_list(list)
    , m_edits(list, *this, nullptr)
    , m_drag(list, *this)
    , m_dragCursor(dragCursor(programFolder))
{
    setObjectName(QStringLiteral("ListView1"));
    setModel(&list);
    setSelectionModel(list.selectionModel());
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Rows differ in height when a caption has line breaks; uniform heights would take
    // the first row's for all, and change them all when another row comes to the top.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    for (int column = 0; column < ImageList::ColumnCount; ++column)
        header()->resizeSection(column, kColumnWidth);
    // Each path as its picture, its file name and its folder; a hint while there is none.
    setItemDelegateForColumn(ImageList::PathColumn, new ImageRowDelegate(
        *this, std::make_unique<ThumbnailLoader>(std::move(decodeThumbnail))));
    new EmptyListHint(*this);
    setToolTip(QString::fromLatin1(kListToolTip));
    // Rows move by the mouse handlers below, never by a platform drag of their own.
    setDragEnabled(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void ImageListView::ensureVisible(int position)
{
    if (m_list.isValidPosition(position))
        scrollTo(m_list.index(position - 1, 0));
}

void ImageListView::focusList()
{
    setFocus(Qt::OtherFocusReason);
}

int ImageListView::rowHeight(int position) const
{
    return m_list.isValidPosition(position) ? visualRect(m_list.index(position - 1, 0)).height()
                                            : 0;
}

QStringList ImageListView::localFiles(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

void ImageListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ImageListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ImageListView::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit filesDropped(paths);
}

void ImageListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        m_edits.removeSelected();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ImageListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_edits.removeDoubleClicked();
    event->accept();
}

void ImageListView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (pressed.isValid()) {
        viewport()->setCursor(m_dragCursor);
        // The pressed row, unless Ctrl took it out of the selection: then nothing drags.
        const bool selected = selectionModel()->isRowSelected(pressed.row(), {});
        m_drag.rowClicked(selected ? pressed.row() + 1 : 0);
    }
    m_drag.buttonPressed(pressed.isValid() ? pressed.row() + 1 : 0);
}

void ImageListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag.isButtonDown()) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex under = indexAt(at);
    const QRect row = under.isValid() ? visualRect(under) : QRect();
    const int height = under.isValid() ? row.height() : fontMetrics().height();
    m_drag.mouseMoved(under.isValid() ? under.row() + 1 : 0,
                      RowDrag::zoneAt(at.y(), viewport()->height(), height), at.y() - row.top());
    event->accept();
}

// The menu takes the release of the button that opened it: without ending the drag here,
// the row would follow the mouse once the menu is gone.
void ImageListView::contextMenuEvent(QContextMenuEvent *event)
{
    m_drag.buttonReleased();
    viewport()->unsetCursor();
    if (actions().isEmpty()) {
        event->ignore();
        return;
    }
    QMenu::exec(actions(), event->globalPos(), nullptr, this);
    event->accept();
}

void ImageListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    m_drag.buttonReleased();
    viewport()->unsetCursor();
}

} // namespace imagelist
