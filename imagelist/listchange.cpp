// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/listchange.h"

#include "imagelist/imagelist.h"

#include <QDataStream>
#include <QIODevice>

#include <iterator>

namespace imagelist {
namespace {

// Replaying must not be recorded as a new change.
class DetachedJournal
{
public:
    // Detaches the journal for the object's lifetime and restores the previous one on scope exit,
    // so the list changes made while replaying reach no journal.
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

// Shared by every step with a non-zero merge key; the stack asks to merge only on equal ids, and
// mergeWith then compares the keys themselves.
constexpr int kDragMergeId = 1;

void writeEntry(QDataStream &out, const ImageEntry &entry)
{
    out << entry.path << entry.title << entry.caption;
}

ImageEntry readEntry(QDataStream &in)
{
    ImageEntry entry;
    in >> entry.path >> entry.title >> entry.caption;
    return entry;
}

void writeSelection(QDataStream &out, const RowSelection &selection)
{
    out << qint32(selection.positions.size());
    for (int position : selection.positions)
        out << qint32(position);
    out << qint32(selection.current);
}

// A count read from a damaged file must not make anyone allocate gigabytes: no count is
// larger than the bytes left, as every counted item takes at least one.
bool readCount(QDataStream &in, qint32 &count)
{
    in >> count;
    // A negative count or one above the bytes left fails: 1000000 with 100 bytes left is refused
    // before anything is allocated.
    return in.status() == QDataStream::Ok && count >= 0
           && count <= in.device()->bytesAvailable();
}

bool readSelection(QDataStream &in, RowSelection &selection)
{
    qint32 count = 0;
    if (!readCount(in, count))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        qint32 position = 0;
        in >> position;
        selection.positions.push_back(position);
    }
    qint32 current = 0;
    in >> current;
    selection.current = current;
    return in.status() == QDataStream::Ok;
}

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
        // Keeps the first before and takes the newest after, so undo restores the row as it was
        // before the whole step.
        m_edits.back().after = after;
        return;
    }
    m_edits.push_back({Edit::Kind::Replaced, position, 1, {}, before, after});
}

void ListChange::undo()
{
    if (m_settled)
        return;
    DetachedJournal detached(m_list);
    // Backwards, because each edit's position refers to the list as the earlier edits left it:
    // insert at 3 then remove at 1 undoes by putting the row back at 1, then taking rows out at 3.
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
    // Marks the step undone so the next redo replays it.
    m_done = false;
    m_list.setSelection(m_selectedBefore);
}

void ListChange::redo()
{
    if (m_done || m_settled)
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
    // -1 tells QUndoStack never to try merging.
    return m_mergeKey != 0 ? kDragMergeId : -1;
}

bool ListChange::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const ListChange *>(other);
    // Only two done, unsettled steps with the same key merge; an undone step never absorbs
    // another.
    if (next->m_mergeKey != m_mergeKey || !m_done || !next->m_done || m_settled
        || next->m_settled)
        return false;
    m_edits.insert(m_edits.end(), next->m_edits.begin(), next->m_edits.end());
    // The merged step keeps the first step's selection before and takes the later one's after.
    m_selectedAfter = next->m_selectedAfter;
    return true;
}

QByteArray ListChange::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed stream version, so bytes written in one run read the same in another.
    out.setVersion(QDataStream::Qt_6_4);
    out << text() << m_notice << m_done;
    writeSelection(out, m_selectedBefore);
    writeSelection(out, m_selectedAfter);
    out << qint32(m_edits.size());
    for (const Edit &edit : m_edits) {
        // Each edit writes kind, position, count, held rows, then before and after, even when
        // before and after are empty.
        out << qint8(edit.kind) << qint32(edit.position) << qint32(edit.count)
            << qint32(edit.held.size());
        for (const ImageEntry &row : edit.held)
            writeEntry(out, row);
        writeEntry(out, edit.before);
        writeEntry(out, edit.after);
    }
    return bytes;
}

std::unique_ptr<ListChange> ListChange::fromBytes(ImageList &list, const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    StepLabel label;
    bool done = true;
    in >> label.text >> label.notice >> done;
    RowSelection before;
    RowSelection after;
    qint32 edits = 0;
    // Both selections and the edit count are checked before any step is built.
    if (!readSelection(in, before) || !readSelection(in, after) || !readCount(in, edits))
        return nullptr;
    auto change = std::make_unique<ListChange>(list, label, std::move(before));
    change->m_selectedAfter = std::move(after);
    change->m_done = done;
    for (qint32 i = 0; i < edits; ++i) {
        qint8 kind = 0;
        qint32 position = 0;
        qint32 count = 0;
        qint32 held = 0;
        in >> kind >> position >> count;
        // A kind outside the enum, a negative count or a bad held count rejects the whole step.
        if (kind < qint8(Edit::Kind::Inserted) || kind > qint8(Edit::Kind::Replaced)
            || count < 0 || !readCount(in, held))
            return nullptr;
        Edit edit{Edit::Kind(kind), position, count, {}, {}, {}};
        for (qint32 row = 0; row < held; ++row)
            edit.held.push_back(readEntry(in));
        edit.before = readEntry(in);
        edit.after = readEntry(in);
        change->m_edits.push_back(std::move(edit));
    }
    // A short read or bytes left over reject the whole step.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return nullptr;
    return change;
}

void ListChange::takeOut(Edit &edit)
{
    edit.held = m_list.takeRows(edit.position, edit.count);
}

void ListChange::putBack(Edit &edit)
{
    // Moving the rows out empties held, so rows are held only while they are out of the list.
    m_list.insertAll(edit.position, std::exchange(edit.held, {}));
}

} // namespace imagelist
