// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/photowords.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace imagelist {

class ImageList;

// Fills rows' empty titles and captions with the words their photos carry, reading the photos
// off the UI thread. Words go only into fields that are still empty when they arrive, so
// nothing typed meanwhile is ever replaced; a row moved or removed while its photo is read
// keeps what it has. The words of one reading are one undo step ("Read Titles and Captions
// from Photos"), as long as no other step comes between their batches.
//
// Readings run one after the other: rows added while one runs are read after it. When filling
// at adding is off, added photos are only looked at, until the first that carries words; then
// wordsOffered() is emitted, once for the object's life, so the user hears of the command once.
//
// Threading: create, use and destroy on the list's thread. The reader runs on the object's own
// pool; results come back through a QFutureWatcher. The destructor cancels what is not begun
// and waits for the reads under way.
class PhotoWordsFill : public QObject
{
    Q_OBJECT

public:
    // `fillAtAdding` says whether added rows get words (the stored option, read at each add).
    PhotoWordsFill(ImageList &list, PhotoWordsReader reader, std::function<bool()> fillAtAdding,
                   QObject *parent = nullptr);
    ~PhotoWordsFill() override;

    // Rows first .. first + count - 1 (1-based) were just added by a command.
    void rowsAdded(int first, int count);
    // The command: the rows at `positions` (ascending, 1-based), or every row when empty.
    void fillRows(std::vector<int> positions);
    // Stops the reading under way and drops those waiting; words already filled stay.
    void cancel();
    bool isRunning() const { return m_current.has_value(); }

    // A reading of at least this many rows shows its progress.
    static constexpr int kProgressRows = 100;

signals:
    // "Reading titles and captions: 120 of 10,000"; empty when no long reading runs.
    void progressChanged(const QString &line);
    // Filling at adding is off and an added photo carries words: what to tell the user.
    void wordsOffered(const QString &notice);
    void runningChanged(bool running);

private:
    struct Reading
    {
        QList<QPersistentModelIndex> rows;
        QStringList paths;
        bool fill = true; // false: only look for words
    };

    void enqueue(Reading reading);
    void startNext();
    void takeResults(int begin, int end);
    void finishReading();
    void showProgress();

    ImageList &m_list;
    PhotoWordsReader m_reader;
    std::function<bool()> m_fillAtAdding;
    std::deque<Reading> m_waiting;
    std::optional<Reading> m_current;
    int m_done = 0;
    int m_mergeKey = 0;
    bool m_offered = false;
    QFutureWatcher<PhotoWords> m_watcher;
    QThreadPool m_pool; // last: destroyed first, after the destructor has waited for it
};

} // namespace imagelist
