// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/imageentry.h"
#include "imagelist/listjournal.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>

#include <vector>

namespace imagelist {

// The selected rows (ascending positions) and the current row among them, as the history
// keeps them around a step.
struct RowSelection
{
    std::vector<int> positions;
    int current = 0;
};

// The ordered image list: the one copy of the rows while the program runs.
//
// Rows are addressed by 1-based position, as every command that works on the list counts
// them; duplicates are allowed and the list is never sorted. It is also the table model
// the list view shows (columns: path, title, caption) and owns the single-row selection,
// so that commands can be tested without a view. Operations given a position that holds
// no row change nothing and return false. Every change is told to the journal, when one
// is attached (ListHistory). Not thread-safe: use from the UI thread.
class ImageList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { PathColumn = 0, TitleColumn = 1, CaptionColumn = 2, ColumnCount = 3 };

    explicit ImageList(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_rows.size()); }
    bool isValidPosition(int position) const { return position >= 1 && position <= count(); }
    // Precondition: isValidPosition(position).
    const ImageEntry &entryAt(int position) const;
    const std::vector<ImageEntry> &entries() const { return m_rows; }

    int append(const QString &path, const QString &title = {}, const QString &caption = {});
    // Appends many rows with one change notification; a view of 100,000 rows stays fast.
    void appendAll(const std::vector<ImageEntry> &rows);
    bool insertAt(int position, const ImageEntry &entry); // 1 .. count() + 1
    bool removeAt(int position);
    void clear();
    bool setEntry(int position, const ImageEntry &entry);
    bool setTitle(int position, const QString &title);
    bool setCaption(int position, const QString &caption);
    // Many rows in and out with one change notification each; the history replays steps
    // with these. insertAll takes position 1 .. count() + 1; takeRows returns no rows
    // unless the whole range exists.
    void insertAll(int position, std::vector<ImageEntry> rows);
    std::vector<ImageEntry> takeRows(int position, int count);
    // Positions are ascending and valid. Each run of neighbouring rows goes out with one
    // change, the last run first, so the others keep their positions meanwhile.
    void removeRows(const std::vector<int> &positions);
    // Takes the rows out and puts them back together, in their order, the first at `to`
    // as counted after they went out (1 .. count() - positions.size() + 1).
    void moveRows(const std::vector<int> &positions, int to);

    // Null detaches. The journal must outlive the list or detach first.
    void setJournal(ListJournal *journal) { m_journal = journal; }
    ListJournal *journal() const { return m_journal; }

    // The current row when it is selected, else the first selected; 0 when none is.
    int selectedPosition() const;
    std::vector<int> selectedPositions() const;
    bool select(int position);
    // Moves the current row without changing which rows are selected.
    bool setCurrent(int position);
    RowSelection selection() const { return {selectedPositions(), selectedPosition()}; }
    // One row is selected as select() does; none clears the selection.
    void setSelection(const RowSelection &selection);
    // The row `offset` places from `position` among `rows` (ascending) when they are two
    // or more, else among all rows; 0 when there is none.
    int stepFrom(int position, int offset, const std::vector<int> &rows) const;
    QItemSelectionModel *selectionModel() { return &m_selection; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void emitRowChanged(int row);
    bool replaceRow(int position, ImageEntry entry);

    std::vector<ImageEntry> m_rows;
    QItemSelectionModel m_selection;
    ListJournal *m_journal = nullptr;
};

} // namespace imagelist
