// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/listhistory.h"

#include "imagelist/imagelist.h"
#include "imagelist/listchange.h"
#include "imagelist/listtexts.h"

#include <QAction>

namespace imagelist {
namespace {

// Makes an action whose text and enabled state follow the stack; the member pointers pick the undo
// or the redo variant, and named gets the step text as its %1.
QAction *followingAction(QUndoStack &stack, QObject *parent, const char *named,
                         const char *plain, bool (QUndoStack::*can)() const,
                         QString (QUndoStack::*text)() const,
                         void (QUndoStack::*canChanged)(bool),
                         void (QUndoStack::*textChanged)(const QString &))
{
    auto *action = new QAction(parent);
    const auto rename = [action, named, plain](const QString &step) {
        action->setText(step.isEmpty() ? QString::fromUtf8(plain)
                                       : QString::fromUtf8(named).arg(step));
    };
    // Sets the starting state, as the stack signals only changes.
    rename((stack.*text)());
    action->setEnabled((stack.*can)());
    QObject::connect(&stack, canChanged, action, &QAction::setEnabled);
    QObject::connect(&stack, textChanged, action, rename);
    return action;
}

} // namespace

ListHistory::ListHistory(ImageList &list, QObject *parent)
    : QObject(parent)
    , m_list(list)
{
    m_list.setJournal(this);
    // Undo and redo end a notice; a new step says its own.
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        // endStep moves m_open out before pushing, so a push clears the notice here and endStep
        // then emits the step's own.
        if (!m_open)
            emit noticeChanged({});
    });
}

ListHistory::~ListHistory()
{
    if (m_list.journal() == this)
        m_list.setJournal(nullptr);
}

QAction *ListHistory::createUndoAction(QObject *parent)
{
    QAction *action = followingAction(m_stack, parent, kUndoNamed, kUndoPlain,
                                      &QUndoStack::canUndo, &QUndoStack::undoText,
                                      &QUndoStack::canUndoChanged,
                                      &QUndoStack::undoTextChanged);
    connect(action, &QAction::triggered, this, &ListHistory::undo);
    return action;
}

QAction *ListHistory::createRedoAction(QObject *parent)
{
    QAction *action = followingAction(m_stack, parent, kRedoNamed, kRedoPlain,
                                      &QUndoStack::canRedo, &QUndoStack::redoText,
                                      &QUndoStack::canRedoChanged,
                                      &QUndoStack::redoTextChanged);
    connect(action, &QAction::triggered, this, &ListHistory::redo);
    return action;
}

ListHistory::Saved ListHistory::saved() const
{
    Saved saved;
    for (int i = 0; i < m_stack.count(); ++i)
        saved.steps.push_back(static_cast<const ListChange *>(m_stack.command(i))->toBytes());
    // The index is the number of steps currently done.
    saved.done = m_stack.index();
    return saved;
}

bool ListHistory::restore(const Saved &saved)
{
    // Cleared first, so a failed restore leaves an empty history rather than a partial one.
    m_stack.clear();
    if (saved.done < 0 || saved.done > int(saved.steps.size()))
        return false;
    std::vector<std::unique_ptr<ListChange>> steps;
    for (const QByteArray &bytes : saved.steps) {
        steps.push_back(ListChange::fromBytes(m_list, bytes));
        if (!steps.back())
            return false;
    }
    std::vector<ListChange *> settled;
    for (std::unique_ptr<ListChange> &step : steps) {
        // Settled so that push() and setIndex() change nothing: the list already shows the state
        // the saved index stands for.
        step->setSettled(true);
        settled.push_back(step.get());
        m_stack.push(step.release());
    }
    m_stack.setIndex(saved.done);
    // Unsettled afterwards so later undo and redo act on the list again.
    for (ListChange *step : settled)
        step->setSettled(false);
    return true;
}

void ListHistory::beginStep(const StepLabel &label)
{
    // Only the outermost beginStep opens a step; nested ones join it, and the selection is taken
    // before any change.
    if (m_depth++ == 0)
        m_open = std::make_unique<ListChange>(m_list, label, m_list.selection());
}

void ListHistory::endStep()
{
    if (--m_depth > 0)
        return;
    std::unique_ptr<ListChange> change = std::move(m_open);
    // A step that changed nothing is dropped without a notice.
    if (change->isEmpty())
        return;
    change->setSelectedAfter(m_list.selection());
    const QString notice = change->notice();
    m_stack.push(change.release());
    emit noticeChanged(notice);
}

ListChange *ListHistory::recording()
{
    // A change outside any step clears the history, since its steps could no longer be replayed
    // over the changed list; null is returned then and nothing is recorded.
    if (m_depth == 0)
        m_stack.clear();
    return m_open.get();
}

void ListHistory::rowsInserted(int position, int count)
{
    if (ListChange *change = recording())
        change->inserted(position, count);
}

void ListHistory::rowsRemoved(int position, std::vector<ImageEntry> rows)
{
    if (ListChange *change = recording())
        change->removed(position, std::move(rows));
}

void ListHistory::rowReplaced(int position, const ImageEntry &before, const ImageEntry &after)
{
    if (ListChange *change = recording())
        change->replaced(position, before, after);
}

} // namespace imagelist
