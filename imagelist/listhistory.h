// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/listjournal.h"

#include <QObject>
#include <QUndoStack>

#include <QByteArray>

#include <memory>
#include <vector>

class QAction;

namespace imagelist {

class ImageList;
class ListChange;

// The undo history of the image list for the whole run: every command that changes the
// list (adding, removing, moving, dragging, clearing, editing a title and caption) is one
// step that can be undone and redone, rows coming back with their titles, captions,
// positions and the selection. Steps are recorded from the list's journal (see ListStep),
// so commands only name their steps. There is no limit on the number of steps.
//
// A change that no command made (the list restored at start-up) starts the history
// afresh: earlier steps would no longer fit the rows. Lives on the list's thread; destroy
// it before the list, from which it detaches then.
class ListHistory : public QObject, private ListJournal
{
    Q_OBJECT

public:
    explicit ListHistory(ImageList &list, QObject *parent = nullptr);
    ~ListHistory() override;

    QUndoStack &stack() { return m_stack; }
    void undo() { m_stack.undo(); }
    void redo() { m_stack.redo(); }

    // Actions that follow the history: enabled when there is a step to take, named after
    // it (Undo "Clear Entire List"). Keys and menus are the caller's.
    QAction *createUndoAction(QObject *parent);
    QAction *createRedoAction(QObject *parent);

    // The steps as bytes, oldest first, and how many of them are done (the rest wait to be
    // redone): what storedlisthistory.h keeps across runs.
    struct Saved
    {
        std::vector<QByteArray> steps;
        int done = 0;
    };
    Saved saved() const;
    // Puts saved steps back in place of the history, in the state they were saved in. The
    // list must hold exactly the rows it held when they were saved; nothing in the list
    // changes now. False, with an empty history, when a step does not read.
    bool restore(const Saved &saved);

signals:
    // After each step, undo and redo: what the step removed or cleared, or empty.
    void noticeChanged(const QString &notice);

private:
    void beginStep(const StepLabel &label) override;
    void endStep() override;
    void rowsInserted(int position, int count) override;
    void rowsRemoved(int position, std::vector<ImageEntry> rows) override;
    void rowReplaced(int position, const ImageEntry &before, const ImageEntry &after) override;
    // The open step, or null (after starting afresh) when no command is running.
    ListChange *recording();

    ImageList &m_list;
    QUndoStack m_stack;
    std::unique_ptr<ListChange> m_open;
    int m_depth = 0;
};

} // namespace imagelist
