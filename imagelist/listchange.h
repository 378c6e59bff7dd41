// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/imageentry.h"
#include "imagelist/imagelist.h"
#include "imagelist/listjournal.h"

#include <QByteArray>
#include <QUndoCommand>

#include <memory>
#include <vector>

namespace imagelist {

// One undo step: the changes one command made to the list, in order, and the selected rows
// before and after them. Undo plays the changes backwards, redo forwards, each with the
// list's journal detached so that replaying records nothing.
//
// Rows are held only while they are out of the list: a removal keeps the removed rows
// until it is undone, an insertion takes its rows into the step only when it is undone.
// So a cleared list costs the history one array of its rows (the strings themselves are
// Qt's shared data, not copied) and adding rows costs it nothing until they are undone.
class ListChange : public QUndoCommand
{
public:
    ListChange(ImageList &list, const StepLabel &label, RowSelection selectedBefore);

    void inserted(int position, int count);
    void removed(int position, std::vector<ImageEntry> rows);
    void replaced(int position, const ImageEntry &before, const ImageEntry &after);
    void setSelectedAfter(RowSelection selection) { m_selectedAfter = std::move(selection); }

    bool isEmpty() const { return m_edits.empty(); }
    const QString &notice() const { return m_notice; }

    // The step as bytes and back, for a history kept across runs (ListHistory::saved()).
    // A step read back is in the state it was written in, done or undone, and the list is
    // taken to hold the rows it held then; it never merges with another step. Null when
    // the bytes do not read as a step.
    QByteArray toBytes() const;
    static std::unique_ptr<ListChange> fromBytes(ImageList &list, const QByteArray &bytes);
    // While set, undo() and redo() change nothing: QUndoStack::push() and setIndex() call
    // them on steps read back, whose changes the list already shows.
    void setSettled(bool settled) { m_settled = settled; }

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    struct Edit
    {
        enum class Kind { Inserted, Removed, Replaced } kind;
        int position;
        int count;                     // rows inserted or removed
        std::vector<ImageEntry> held;  // rows while they are out of the list
        ImageEntry before;             // Replaced only
        ImageEntry after;
    };

    void takeOut(Edit &edit);
    void putBack(Edit &edit);

    ImageList &m_list;
    std::vector<Edit> m_edits;
    QString m_notice;
    int m_mergeKey;
    RowSelection m_selectedBefore;
    RowSelection m_selectedAfter;
    bool m_done = true; // pushed after the command already made its changes
    bool m_settled = false;
};

} // namespace imagelist
