// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelist.h"

#include "imagelist/listtexts.h"

namespace imagelist {

ImageList::ImageList(QObject *parent)
    : QAbstractTableModel(parent)
    , m_selection(this)
{}

const ImageEntry &ImageList::entryAt(int position) const
{
    Q_ASSERT(isValidPosition(position));
    return m_rows[static_cast<size_t>(position - 1)];
}

int ImageList::append(const QString &path, const QString &title, const QString &caption)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_rows.push_back({path, title, caption});
    endInsertRows();
    return count();
}

void ImageList::appendAll(const std::vector<ImageEntry> &rows)
{
    if (rows.empty())
        return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
}

bool ImageList::insertAt(int position, const ImageEntry &entry)
{
    if (position < 1 || position > count() + 1)
        return false;
    const int row = position - 1;
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, entry);
    endInsertRows();
    return true;
}

bool ImageList::removeAt(int position)
{
    if (!isValidPosition(position))
        return false;
    const int row = position - 1;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

void ImageList::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool ImageList::setEntry(int position, const ImageEntry &entry)
{
    if (!isValidPosition(position))
        return false;
    m_rows[static_cast<size_t>(position - 1)] = entry;
    emitRowChanged(position - 1);
    return true;
}

bool ImageList::setTitle(int position, const QString &title)
{
    if (!isValidPosition(position))
        return false;
    m_rows[static_cast<size_t>(position - 1)].title = title;
    emitRowChanged(position - 1);
    return true;
}

bool ImageList::setCaption(int position, const QString &caption)
{
    if (!isValidPosition(position))
        return false;
    m_rows[static_cast<size_t>(position - 1)].caption = caption;
    emitRowChanged(position - 1);
    return true;
}

int ImageList::selectedPosition() const
{
    const QModelIndexList rows = m_selection.selectedRows();
    if (rows.isEmpty())
        return 0;
    return rows.first().row() + 1;
}

bool ImageList::select(int position)
{
    if (!isValidPosition(position))
        return false;
    const QModelIndex current = index(position - 1, PathColumn);
    m_selection.setCurrentIndex(current, QItemSelectionModel::ClearAndSelect
                                             | QItemSelectionModel::Rows);
    return true;
}

int ImageList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int ImageList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImageList::data(const QModelIndex &index, int role) const
{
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
    emit dataChanged(index(row, PathColumn), index(row, CaptionColumn));
}

} // namespace imagelist
