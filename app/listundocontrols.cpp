// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/listundocontrols.h"

#include "imagelist/imagelistview.h"
#include "imagelist/listhistory.h"
#include "imagelist/listtexts.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>

namespace app {

namespace {

// Both usual redo keys, whichever of them the platform's own list leaves out.
QList<QKeySequence> redoKeys()
{
    // The platform's own redo bindings come first, so its first one stays the action's primary
    // shortcut.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence &usual : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        // A usual key that is already in the list is not added twice.
        if (!keys.contains(usual))
            keys << usual;
    }
    return keys;
}

} // namespace

void installListUndoControls(imagelist::ImageListView &list, imagelist::ListHistory &history,
                             QLabel &notice, std::function<void()> editRow,
                             std::function<void()> removeRow,
                             std::function<void()> readWords)
{
    auto *edit = new QAction(QString::fromUtf8(imagelist::kEditRowAction), &list);
    // The list is the context object, so these callbacks stop when the list is destroyed.
    QObject::connect(edit, &QAction::triggered, &list, std::move(editRow));
    auto *remove = new QAction(QString::fromUtf8(imagelist::kRemoveRowAction), &list);
    QObject::connect(remove, &QAction::triggered, &list, std::move(removeRow));
    auto *read = new QAction(QString::fromUtf8(imagelist::kReadWordsCommand), &list);
    read->setObjectName(QStringLiteral("ReadWordsAction"));
    QObject::connect(read, &QAction::triggered, &list, std::move(readWords));
    QAction *undo = history.createUndoAction(&list);
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = history.createRedoAction(&list);
    redo->setShortcuts(redoKeys());
    // Window scope: the undo and redo keys work anywhere in the window, not only when the list has
    // the focus.
    for (QAction *action : {undo, redo})
        action->setShortcutContext(Qt::WindowShortcut);
    auto *separator = new QAction(&list);
    separator->setSeparator(true);
    list.addActions({edit, remove, read, separator, undo, redo});

    // Computed once in the platform's native text, so the hint names the key as the menus show it.
    const QString undoKey = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    QObject::connect(&history, &imagelist::ListHistory::noticeChanged, &notice,
                     [&notice, undoKey](const QString &text) {
                         // An empty notice clears the label; otherwise the hint carries the notice
                         // and the undo key.
                         notice.setText(text.isEmpty()
                                            ? QString()
                                            : QString::fromUtf8(imagelist::kUndoHint)
                                                  .arg(text, undoKey));
                     });
}

} // namespace app
