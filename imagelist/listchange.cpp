// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/listchange.h"

#include "imagelist/imagelist.h"

#include <iterator>

namespace imagelist {
namespace {

// Replaying must not be recorded as a new change.
class DetachedJournal
{
public:
    explicit DetachedJournal(ImageList &list)
        : m_list(list)
        , m_journal(list.journal())
    {
        m_list.setJournal(nullptr);
    }
    ~DetachedJournal() { m_list.setJournal(m_journal); }

private:
    ImageList &m_list;
    ListJournal *m_journal;
};

constexpr int kDragMergeId = 1;

} // namespace

ListChange::ListChange(ImageList &list, const StepLabel &label, RowSelection selectedBefore)
    : m_list(list)
    , m_notice(label.notice)
    , m_mergeKey(label.mergeKey)
    , m_selectedBefore(std::move(selectedBefore))
{
    setText(label.text);
}

void ListChange::inserted(int position, int count)
{
    m_edits.push_back({Edit::Kind::Inserted, position, count, {}, {}, {}});
}

void ListChange::removed(int position, std::vector<ImageEntry> rows)
{
    const int count = static_cast<int>(rows.size());
    m_edits.push_back({Edit::Kind::Removed, position, count, std::move(rows), {}, {}});
}

void ListChange::replaced(int position, const ImageEntry &before, const ImageEntry &after)
{
    // The editor sets a title and then a caption: one row changed once.
    if (!m_edits.empty() && m_edits.back().kind == Edit::Kind::Replaced
        && m_edits.back().position == position) {
        m_edits.back().after = after;
        return;
    }
    m_edits.push_back({Edit::Kind::Replaced, position, 1, {}, before, after});
}

void ListChange::undo()
{
    DetachedJournal detached(m_list);
    for (auto edit = m_edits.rbegin(); edit != m_edits.rend(); ++edit) {
        switch (edit->kind) {
        case Edit::Kind::Inserted:
            takeOut(*edit);
            break;
        case Edit::Kind::Removed:
            putBack(*edit);
            break;
        case Edit::Kind::Replaced:
            m_list.setEntry(edit->position, edit->before);
            break;
        }
    }
    m_done = false;
    m_list.setSelection(m_selectedBefore);
}

void ListChange::redo()
{
    if (m_done)
        return; // QUndoStack::push() redoes; the command already did
    DetachedJournal detached(m_list);
    for (Edit &edit : m_edits) {
        switch (edit.kind) {
        case Edit::Kind::Inserted:
            putBack(edit);
            break;
        case Edit::Kind::Removed:
            takeOut(edit);
            break;
        case Edit::Kind::Replaced:
            m_list.setEntry(edit.position, edit.after);
            break;
        }
    }
    m_done = true;
    m_list.setSelection(m_selectedAfter);
}

int ListChange::id() const
{
    return m_mergeKey != 0 ? kDragMergeId : -1;
}

bool ListChange::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const ListChange *>(other);
    if (next->m_mergeKey != m_mergeKey || !m_done || !next->m_done)
        return false;
    m_edits.insert(m_edits.end(), next->m_edits.begin(), next->m_edits.end());
    m_selectedAfter = next->m_selectedAfter;
    return true;
}

void ListChange::takeOut(Edit &edit)
{
    edit.held = m_list.takeRows(edit.position, edit.count);
}

void ListChange::putBack(Edit &edit)
{
    m_list.insertAll(edit.position, std::exchange(edit.held, {}));
}

} // namespace imagelist
