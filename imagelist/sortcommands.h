// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/listsort.h"
#include "imagelist/takendatecache.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>

#include <optional>

namespace imagelist {

class ImageList;

// The Sort commands: each sort is one undo step that reorders the rows (listsort.h) and
// keeps the selected rows selected wherever they go; a sort that changes nothing leaves
// no step.
//
// Threads: called on the UI thread. A date order first reads the times the cache does not
// know yet, on the global thread pool, and sorts on the UI thread once they are all read;
// sorting again while they are read only changes the order it will sort in. A row added
// meanwhile has its time read on the UI thread when the sort is made. The destructor takes
// back the reads not begun and waits for those under way.
class SortCommands : public QObject
{
    Q_OBJECT

public:
    // readDate is called on pool threads, at most once per source while it is unchanged.
    SortCommands(ImageList &list, TakenDate readDate, QObject *parent = nullptr);
    ~SortCommands() override;

    void sort(SortOrder order);
    bool isReadingDates() const { return m_watcher.isRunning(); }

signals:
    // After each sort made, whether or not it changed the order.
    void sorted(SortOrder order);

private:
    void apply(SortOrder order);
    void datesRead();

    ImageList &m_list;
    TakenDateCache m_dates;
    QStringList m_reading;
    QFutureWatcher<void> m_watcher;
    std::optional<SortOrder> m_waiting;
};

// The name of an order as the Sort menu shows it: "Date Taken", ..., "File Name (Z to A)".
QString sortOrderName(SortOrder order);

} // namespace imagelist
