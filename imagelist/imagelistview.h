// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/editcommands.h"
#include "imagelist/listcontrol.h"
#include "imagelist/rowdrag.h"
#include "imagelist/thumbnailloader.h"

#include <QCursor>
#include <QTreeView>

class QMimeData;

namespace imagelist {

class ImageList;

// The image list on screen ("ListView1"): three columns in report form, rows as high as
// their text (a caption's line breaks show), any number of rows selected (Shift, Ctrl,
// Ctrl+A).
//
// It turns the mouse and keyboard into list commands: the Delete key removes the selected
// rows and a double-click the selected row (silently), a button held on a row drags it,
// or the selected rows it is one of, along the list,
// and a list of local files dropped from outside is handed on through filesDropped().
// A right click shows the actions added to the view (the window's Edit, Remove, Undo and
// Redo) as a menu.
// Text, images and other data are refused while they are dragged over the list. The
// view shares ImageList's selection, so commands that select rows select them here.
class ImageListView : public QTreeView, public ListControl
{
    Q_OBJECT

public:
    // programFolder is where the pointer shown while a row is dragged, "drag.ico", is
    // looked for; without it the platform's closed hand shows. decodeThumbnail makes the small
    // picture of each row; without it rows show a placeholder.
    ImageListView(ImageList &list, const QString &programFolder,
                  ThumbnailDecode decodeThumbnail = {}, QWidget *parent = nullptr);

    void ensureVisible(int position) override;
    void focusList() override;
    int rowHeight(int position) const override;

    // Local paths of the files in the data, in its order; empty when it holds anything
    // but local files.
    static QStringList localFiles(const QMimeData *data);

signals:
    // Connect to AddCommands::addDropped.
    void filesDropped(const QStringList &paths);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ImageList &m_list;
    EditCommands m_edits;
    RowDrag m_drag;
    QCursor m_dragCursor;
};

} // namespace imagelist
