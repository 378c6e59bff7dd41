// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelist.h"

#include "imagelist/listtexts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace imagelist {

ImageList::ImageList(QObject *parent)
    : QAbstractTableModel(parent)
    , m_selection(this)
{}

const ImageEntry &ImageList::entryAt(int position) const
{
    Q_ASSERT(isValidPosition(position));
    // Positions are 1-based, while the vector and model rows are 0-based.
    return m_rows[static_cast<size_t>(position - 1)];
}

int ImageList::append(const QString &path, const QString &title, const QString &caption)
{
    const int row = count();
    // The new row goes at 0-based row count(), which is one past the end.
    beginInsertRows({}, row, row);
    m_rows.push_back({path, title, caption});
    endInsertRows();
    // After the insert, count() is the new row's 1-based position, which is what the journal and
    // the caller receive.
    if (m_journal)
        m_journal->rowsInserted(count(), 1);
    return count();
}

void ImageList::appendAll(const std::vector<ImageEntry> &rows)
{
    if (rows.empty())
        return;
    const int first = count();
    // Rows first .. first + n - 1 are 0-based, so the journal is given first + 1.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
    if (m_journal)
        m_journal->rowsInserted(first + 1, static_cast<int>(rows.size()));
}

void ImageList::insertAll(int position, std::vector<ImageEntry> rows)
{
    // A position outside 1 .. count() + 1 is ignored silently, as is an empty batch.
    if (rows.empty() || position < 1 || position > count() + 1)
        return;
    const int first = position - 1;
    const int added = static_cast<int>(rows.size());
    beginInsertRows({}, first, first + added - 1);
    // Into an empty list the whole vector is moved in, with no element-by-element insert.
    if (m_rows.empty())
        m_rows = std::move(rows);
    else
        m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin()),
                      std::make_move_iterator(rows.end()));
    endInsertRows();
    if (m_journal)
        m_journal->rowsInserted(position, added);
}

std::vector<ImageEntry> ImageList::takeRows(int position, int count)
{
    // Both ends of the range are checked: taking 3 rows from position 4 of a 5-row list would end
    // at 6, so nothing is taken.
    if (count < 1 || !isValidPosition(position) || !isValidPosition(position + count - 1))
        return {};
    std::vector<ImageEntry> taken;
    // With the range already known to be valid, a count equal to the whole list means position is
    // 1.
    if (count == this->count()) {
        // A reset is far cheaper for a view than removing every row of a long list.
        beginResetModel();
        taken = std::exchange(m_rows, {});
        endResetModel();
    } else {
        const auto from = m_rows.begin() + (position - 1);
        // The last 0-based row is position + count - 2; position 2 with count 3 removes rows 1..3.
        beginRemoveRows({}, position - 1, position + count - 2);
        // The rows are moved out before erase, which would otherwise destroy them.
        taken.assign(std::make_move_iterator(from), std::make_move_iterator(from + count));
        m_rows.erase(from, from + count);
        endRemoveRows();
    }
    // The journal hears of the removal only after the view has, with the rows exactly as they
    // left.
    if (m_journal)
        m_journal->rowsRemoved(position, taken);
    return taken;
}

void ImageList::removeRows(const std::vector<int> &positions)
{
    // The loop walks backwards, widening each run while the previous position is one less. For
    // {2,3,5,6,7} it takes 3 rows at position 5, then 2 rows at position 2. The earlier positions
    // still hold because rows after them left first.
    for (auto last = positions.rbegin(); last != positions.rend();) {
        auto first = last;
        while (std::next(first) != positions.rend() && *std::next(first) == *first - 1)
            ++first;
        takeRows(*first, *last - *first + 1);
        last = std::next(first);
    }
}

void ImageList::moveRows(const std::vector<int> &positions, int to)
{
    std::vector<ImageEntry> moved;
    moved.reserve(positions.size());
    // Copies are taken before removal, which shifts positions; entryAt asserts that each position
    // is valid.
    for (int position : positions)
        moved.push_back(entryAt(position));
    removeRows(positions);
    // `to` counts positions after removal. In A B C D E, moving {1,2} to 3 leaves C D E, then
    // gives C D A B E. The journal hears the removals and the insertion as separate changes.
    insertAll(to, std::move(moved));
}

bool ImageList::insertAt(int position, const ImageEntry &entry)
{
    // count() + 1 appends.
    if (position < 1 || position > count() + 1)
        return false;
    const int row = position - 1;
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, entry);
    endInsertRows();
    if (m_journal)
        m_journal->rowsInserted(position, 1);
    return true;
}

bool ImageList::removeAt(int position)
{
    if (!isValidPosition(position))
        return false;
    const int row = position - 1;
    beginRemoveRows({}, row, row);
    // The row is moved out before erasing so that the journal still gets it.
    ImageEntry removed = std::move(m_rows[static_cast<size_t>(row)]);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    if (m_journal)
        m_journal->rowsRemoved(position, {std::move(removed)});
    return true;
}

void ImageList::clear()
{
    // Clearing an empty list sends no reset and records no step.
    if (m_rows.empty())
        return;
    beginResetModel();
    // Moved, not copied: the history keeps the very rows the list gave up.
    std::vector<ImageEntry> removed = std::exchange(m_rows, {});
    endResetModel();
    if (m_journal)
        m_journal->rowsRemoved(1, std::move(removed));
}

bool ImageList::setEntry(int position, const ImageEntry &entry)
{
    return replaceRow(position, entry);
}

bool ImageList::setTitle(int position, const QString &title)
{
    if (!isValidPosition(position))
        return false;
    // The whole row is copied and one field changed, so replaceRow can compare and record full
    // before and after rows.
    ImageEntry entry = entryAt(position);
    entry.title = title;
    return replaceRow(position, std::move(entry));
}

bool ImageList::setCaption(int position, const QString &caption)
{
    if (!isValidPosition(position))
        return false;
    ImageEntry entry = entryAt(position);
    entry.caption = caption;
    return replaceRow(position, std::move(entry));
}

bool ImageList::replaceRow(int position, ImageEntry entry)
{
    if (!isValidPosition(position))
        return false;
    ImageEntry &row = m_rows[static_cast<size_t>(position - 1)];
    // An unchanged row is no step worth undoing; the view still hears of it.
    if (m_journal && row != entry) {
        // exchange stores the new row and returns the old one. The journal gets the old row and
        // the row as now stored.
        const ImageEntry before = std::exchange(row, std::move(entry));
        emitRowChanged(position - 1);
        m_journal->rowReplaced(position, before, row);
        return true;
    }
    // This branch is reached with no journal attached, or when the row is unchanged.
    row = std::move(entry);
    emitRowChanged(position - 1);
    return true;
}

int ImageList::selectedPosition() const
{
    const QModelIndex current = m_selection.currentIndex();
    // The current index counts only while its row is selected; otherwise the smallest selected row
    // is used.
    if (current.isValid() && m_selection.isRowSelected(current.row()))
        return current.row() + 1;
    const QModelIndexList rows = m_selection.selectedRows();
    if (rows.isEmpty())
        return 0;
    // min_element is used because the order of selectedRows() is not relied on.
    const auto first = std::min_element(rows.cbegin(), rows.cend(),
                                         [](const QModelIndex &a, const QModelIndex &b) {
                                             return a.row() < b.row();
                                         });
    return first->row() + 1;
}

std::vector<int> ImageList::selectedPositions() const
{
    std::vector<int> positions;
    for (const QModelIndex &row : m_selection.selectedRows())
        positions.push_back(row.row() + 1);
    // The positions are sorted so they come back ascending, as RowSelection and stepFrom expect.
    std::sort(positions.begin(), positions.end());
    return positions;
}

bool ImageList::setCurrent(int position)
{
    if (!isValidPosition(position))
        return false;
    // NoUpdate leaves the selected rows as they were.
    m_selection.setCurrentIndex(index(position - 1, PathColumn), QItemSelectionModel::NoUpdate);
    return true;
}

void ImageList::setSelection(const RowSelection &selection)
{
    const std::vector<int> &rows = selection.positions;
    // A single valid row takes the select() path. A single invalid row falls through, finds
    // nothing to select, and clears the selection.
    if (rows.size() == 1 && select(rows.front()))
        return;
    QItemSelection chosen;
    for (int position : rows) {
        // Positions that hold no row are skipped.
        if (isValidPosition(position))
            chosen.select(index(position - 1, PathColumn), index(position - 1, PathColumn));
    }
    if (chosen.isEmpty()) {
        m_selection.clearSelection();
        return;
    }
    m_selection.select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // If the saved current row is invalid, the first requested position is used instead.
    setCurrent(isValidPosition(selection.current) ? selection.current : rows.front());
}

int ImageList::stepFrom(int position, int offset, const std::vector<int> &rows) const
{
    // With fewer than two rows the step is among all rows: position 4 with offset -1 gives 3 when
    // row 3 exists.
    if (rows.size() < 2)
        return isValidPosition(position + offset) ? position + offset : 0;
    // lower_bound needs `rows` ascending. With rows {2,5,9}, position 5 and offset 1 give 9; a
    // position not in `rows` gives 0.
    const auto at = std::lower_bound(rows.begin(), rows.end(), position);
    const auto here = at - rows.begin();
    if (at == rows.end() || *at != position)
        return 0;
    const auto there = here + offset;
    if (there < 0 || there >= static_cast<std::ptrdiff_t>(rows.size()))
        return 0;
    const int target = rows[static_cast<size_t>(there)];
    // The target is checked again, since `rows` may name a position the list no longer has.
    return isValidPosition(target) ? target : 0;
}

bool ImageList::select(int position)
{
    if (!isValidPosition(position))
        return false;
    const QModelIndex current = index(position - 1, PathColumn);
    // The row becomes both the current row and the only selected one.
    m_selection.setCurrentIndex(current, QItemSelectionModel::ClearAndSelect
                                             | QItemSelectionModel::Rows);
    return true;
}

int ImageList::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so no index has children.
    return parent.isValid() ? 0 : count();
}

int ImageList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImageList::data(const QModelIndex &index, int role) const
{
    // Display and tooltip roles both return the plain field text; the row check guards against
    // indexes left over from before a removal.
    if (!index.isValid() || index.row() >= count()
        || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const ImageEntry &entry = m_rows[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case PathColumn:
        return entry.path;
    case TitleColumn:
        return entry.title;
    case CaptionColumn:
        return entry.caption;
    default:
        return {};
    }
}

QVariant ImageList::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case PathColumn:
        return QString::fromLatin1(kColumnImagePath);
    case TitleColumn:
        return QString::fromLatin1(kColumnTitle);
    case CaptionColumn:
        return QString::fromLatin1(kColumnCaption);
    default:
        return {};
    }
}

void ImageList::emitRowChanged(int row)
{
    // The change spans every column of the row, from the path through the caption.
    emit dataChanged(index(row, PathColumn), index(row, CaptionColumn));
}

} // namespace imagelist
