// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/photowordsfill.h"

#include "imagelist/imagelist.h"
#include "imagelist/listtexts.h"
#include "imagelist/liststep.h"

#include <QLocale>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>

namespace imagelist {

// The pool is the object's own, so the reads never compete with other work on the global pool, and
// the watcher's two signals drive the queue: results are put in as they arrive, and each finish
// starts the next reading.
PhotoWordsFill::PhotoWordsFill(ImageList &list, PhotoWordsReader reader,
                               std::function<bool()> fillAtAdding, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_reader(std::move(reader))
    , m_fillAtAdding(std::move(fillAtAdding))
{
    // One core is left to the UI thread, which puts the words in as they come.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    connect(&m_watcher, &QFutureWatcher<PhotoWords>::resultsReadyAt, this,
            &PhotoWordsFill::takeResults);
    connect(&m_watcher, &QFutureWatcher<PhotoWords>::finished, this,
            &PhotoWordsFill::finishReading);
}

PhotoWordsFill::~PhotoWordsFill()
{
    // Disconnecting first keeps the cancel below from reaching finishReading and startNext while
    // the object is being destroyed; then the future and the pool are waited for, so no reader
    // call outlives m_reader.
    m_watcher.disconnect(this);
    m_watcher.cancel();
    m_watcher.waitForFinished();
    m_pool.waitForDone();
}

void PhotoWordsFill::rowsAdded(int first, int count)
{
    // The option is asked at each add, so turning it on or off affects the next command without a
    // restart.
    const bool fill = m_fillAtAdding && m_fillAtAdding();
    // Once the offer has been made, a look-only reading has nothing left to find, so none is
    // queued.
    if (count <= 0 || !m_reader || (!fill && m_offered))
        return;
    Reading reading;
    reading.fill = fill;
    for (int position = first; position < first + count; ++position) {
        if (!m_list.isValidPosition(position))
            break;
        // A persistent index follows its row through moves and insertions and turns invalid when
        // the row is removed; positions are 1-based, model rows 0-based.
        reading.rows.append(QPersistentModelIndex(m_list.index(position - 1, 0)));
        reading.paths.append(m_list.entryAt(position).path);
    }
    enqueue(std::move(reading));
}

void PhotoWordsFill::fillRows(std::vector<int> positions)
{
    if (!m_reader)
        return;
    if (positions.empty()) {
        // An empty request means every row: positions 1 .. count.
        positions.resize(static_cast<size_t>(m_list.count()));
        for (int i = 0; i < m_list.count(); ++i)
            positions[static_cast<size_t>(i)] = i + 1;
    }
    Reading reading;
    for (int position : positions) {
        if (!m_list.isValidPosition(position))
            continue;
        const ImageEntry &entry = m_list.entryAt(position);
        // Rows whose title and caption are both typed have nothing to gain from a read.
        if (!entry.title.isEmpty() && !entry.caption.isEmpty())
            continue;
        reading.rows.append(QPersistentModelIndex(m_list.index(position - 1, 0)));
        reading.paths.append(entry.path);
    }
    enqueue(std::move(reading));
}

void PhotoWordsFill::cancel()
{
    m_waiting.clear();
    m_watcher.cancel();
}

void PhotoWordsFill::enqueue(Reading reading)
{
    // An empty reading is dropped, so runningChanged is not emitted for nothing.
    if (reading.rows.isEmpty())
        return;
    m_waiting.push_back(std::move(reading));
    if (!m_current) {
        emit runningChanged(true);
        startNext();
    }
}

void PhotoWordsFill::startNext()
{
    if (m_waiting.empty()) {
        emit progressChanged({});
        emit runningChanged(false);
        return;
    }
    // m_done counts results received, skipped rows included, so progress reaches the reading's
    // full size.
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_done = 0;
    // Negative keys never meet a drag's, which count up from 1.
    m_mergeKey = m_mergeKey <= std::numeric_limits<int>::min() + 1 ? -1 : m_mergeKey - 1;
    showProgress();
    m_watcher.setFuture(QtConcurrent::mapped(&m_pool, m_current->paths, m_reader));
}

void PhotoWordsFill::takeResults(int begin, int end)
{
    if (!m_current)
        return;
    // Look-only readings stop at the first photo that carries words; cancelling ends the reading,
    // and its finish starts the next one.
    const QFuture<PhotoWords> future = m_watcher.future();
    m_done += end - begin;
    if (!m_current->fill) {
        for (int i = begin; i < end; ++i) {
            if (!future.resultAt(i).isEmpty() && !m_offered) {
                m_offered = true;
                emit wordsOffered(QString::fromUtf8(kNoticeWordsInPhotos));
                m_watcher.cancel();
                break;
            }
        }
        return;
    }
    // One step per batch; sharing m_mergeKey makes consecutive batches of this reading one undo
    // step.
    const ListStep step(m_list, {QString::fromUtf8(kReadWordsCommand), {}, m_mergeKey});
    for (int i = begin; i < end; ++i) {
        const QPersistentModelIndex &row = m_current->rows.at(i);
        if (!row.isValid())
            continue;
        const int position = row.row() + 1;
        const ImageEntry &entry = m_list.entryAt(position);
        // A row that now holds another path keeps what it has.
        if (entry.path != m_current->paths.at(i))
            continue;
        const PhotoWords words = future.resultAt(i);
        // Only fields still empty now: a title typed while the photo was read stays.
        if (entry.title.isEmpty() && !words.title.isEmpty())
            m_list.setTitle(position, words.title);
        // The caption is read from the list again after setTitle rather than through `entry`.
        if (m_list.entryAt(position).caption.isEmpty() && !words.caption.isEmpty())
            m_list.setCaption(position, words.caption);
    }
    showProgress();
}

void PhotoWordsFill::finishReading()
{
    m_current.reset();
    // Once a cancelled reading finishes, finding nothing waiting, startNext clears the progress
    // line and reports that reading has stopped.
    startNext();
}

void PhotoWordsFill::showProgress()
{
    // Only filling readings of at least kProgressRows rows show progress; for example, 99 added
    // rows read silently.
    if (!m_current || !m_current->fill || m_current->rows.size() < kProgressRows)
        return;
    const QLocale locale;
    emit progressChanged(QString::fromUtf8(kReadWordsProgress)
                             .arg(locale.toString(m_done), locale.toString(m_current->rows.size())));
}

} // namespace imagelist
