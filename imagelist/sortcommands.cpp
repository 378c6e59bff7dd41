// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/sortcommands.h"

#include "imagelist/imagelist.h"
#include "imagelist/listtexts.h"
#include "imagelist/liststep.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace imagelist {

namespace {

// Runs the Sort commands. A date order first reads the uncached dates of distinct paths through a
// concurrent map that m_watcher follows, keeping the order in m_waiting until datesRead applies
// it. apply gets the new order from sortedPositions; when it differs, apply takes every row out,
// puts the rows back in that order and maps the old selection through the permutation inside one
// ListStep. isUnchanged spots the identity, where positions are 0-based indexes into the old rows.
bool isUnchanged(const std::vector<int> &positions)
{
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] != int(i))
            return false;
    }
    return true;
}

} // namespace

QString sortOrderName(SortOrder order)
{
    switch (order) {
    case SortOrder::DateTaken: return QString::fromUtf8(kSortDateTaken);
    case SortOrder::DateTakenNewestFirst: return QString::fromUtf8(kSortDateTakenNewestFirst);
    case SortOrder::FileName: return QString::fromUtf8(kSortFileName);
    case SortOrder::FileNameZToA: return QString::fromUtf8(kSortFileNameZToA);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

SortCommands::SortCommands(ImageList &list, TakenDate readDate, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_dates(std::move(readDate))
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, &SortCommands::datesRead);
}

SortCommands::~SortCommands()
{
    // Disconnecting first means finished can no longer reach datesRead; waiting is needed because
    // running map calls use m_dates and m_reading, which outlive this body.
    m_watcher.disconnect(this);
    m_watcher.cancel();
    m_watcher.waitForFinished();
}

void SortCommands::sort(SortOrder order)
{
    if (!isDateOrder(order)) {
        apply(order);
        return;
    }
    if (m_watcher.isRunning()) {
        // Only the latest order asked for while dates are read is sorted in.
        m_waiting = order;
        return;
    }
    QSet<QString> seen;
    QStringList unknown;
    for (const ImageEntry &row : m_list.entries()) {
        // seen keeps a path from being listed twice when several rows name one file.
        if (!seen.contains(row.path) && !m_dates.isKnown(row.path))
            unknown << row.path;
        seen.insert(row.path);
    }
    if (unknown.isEmpty()) {
        apply(order);
        return;
    }
    m_waiting = order;
    m_reading = std::move(unknown);
    m_watcher.setFuture(
        QtConcurrent::map(m_reading, [this](const QString &path) { m_dates.dateTaken(path); }));
}

void SortCommands::datesRead()
{
    m_reading.clear();
    // A cancelled read sorts nothing.
    if (m_watcher.isCanceled() || !m_waiting)
        return;
    const SortOrder order = *m_waiting;
    m_waiting.reset();
    apply(order);
}

void SortCommands::apply(SortOrder order)
{
    const std::vector<int> positions = sortedPositions(
        m_list.entries(), order, [this](const QString &path) { return m_dates.dateTaken(path); });
    if (!isUnchanged(positions)) {
        // placeOf[old position - 1] is the row's new position.
        std::vector<int> placeOf(positions.size());
        for (size_t k = 0; k < positions.size(); ++k)
            placeOf[size_t(positions[k])] = int(k) + 1;
        const RowSelection before = m_list.selection();
        const QString name = sortOrderName(order);
        const ListStep step(m_list, {QString::fromUtf8(kStepSort).arg(name),
                                     QString::fromUtf8(kNoticeSorted).arg(name), 0});
        std::vector<ImageEntry> taken = m_list.takeRows(1, m_list.count());
        std::vector<ImageEntry> rows;
        rows.reserve(taken.size());
        for (int i : positions)
            rows.push_back(std::move(taken[size_t(i)]));
        m_list.insertAll(1, std::move(rows));
        RowSelection after;
        for (int p : before.positions)
            after.positions.push_back(placeOf[size_t(p - 1)]);
        std::sort(after.positions.begin(), after.positions.end());
        // A current of 0 means no current row and stays 0.
        after.current = before.current > 0 ? placeOf[size_t(before.current - 1)] : 0;
        m_list.setSelection(after);
    }
    emit sorted(order);
}

} // namespace imagelist
