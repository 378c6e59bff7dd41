// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <stop_token>

namespace platform {
class ErrorSink;
}

namespace app {

// What a build running on the worker thread uses to talk to its owner. Worker thread only.
class BuildChannel
{
public:
    virtual ~BuildChannel() = default;
    // Reports are shown on the owner's thread in the order they are made; report() returns
    // after the user has acknowledged the box, so the build pauses until OK.
    // Once cancellation is requested, a report is dropped unseen and returns at once.
    virtual platform::ErrorSink &errors() = 0;
    // `done` of the `total` images have their pictures; delivered to the owner's thread
    // without waiting.
    virtual void progress(int done, int total) = 0;
    // Requested when the owner cancels. The job checks it between steps and then returns
    // early; nothing is thrown.
    virtual std::stop_token stopToken() const = 0;
};

// Runs one gallery build at a time on a worker thread and brings its reports and progress
// to the thread that owns the runner (the UI thread in the program).
//
// Threading contract:
// - The owner's thread creates the runner and calls start(), cancel(), cancelAndWait()
//   and the destructor; progressChanged() and finished() are emitted there.
// - The job runs on a QThreadPool thread and talks only through its BuildChannel.
// - A report travels as a queued call to the owner's thread; the worker then waits on a
//   condition until the owner has shown it, or until cancellation is requested.
// - cancel() requests the job's stop token and wakes a worker waiting on a report. The
//   report it waited for is dropped, unseen, and so is every later one and every progress
//   step not yet delivered. No finished() follows a cancelled build; cancelled() does, once
//   the job has returned, unless cancelAndWait() ended it.
// - cancelAndWait() (and the destructor) cancel, then block on the job's QFuture. That
//   is safe without running any events: after cancel() the worker never waits on the
//   owner's thread again.
// - Nothing the job throws leaves the worker: it becomes a report like any other.
// - A press while a build runs is ignored (start() returns false): a second build over the
//   same folder would only interleave output.
class BuildRunner : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<void(BuildChannel &channel)>;

    // `ownerErrors` shows the reports; it is called on the owner's thread only.
    explicit BuildRunner(platform::ErrorSink &ownerErrors, QObject *parent = nullptr);
    ~BuildRunner() override;

    bool start(Job job);
    bool isRunning() const { return m_running; }

    // Asks a running build to stop at its next step, and returns at once.
    void cancel();
    // Cancels and returns when the worker has returned; start() may then begin anew.
    void cancelAndWait();

signals:
    void progressChanged(int done, int total);
    // After a job has returned that was not cancelled.
    void finished();
    // After a job has returned that cancel() stopped: start() may begin anew.
    void cancelled();

private:
    class WorkerChannel;
    struct PendingReport;

    void deliver(const std::shared_ptr<PendingReport> &report);

    platform::ErrorSink &m_ownerErrors;
    QFuture<void> m_future;
    QFutureWatcher<void> m_watcher;
    std::stop_source m_stop;
    // Guards PendingReport::answered; m_answered wakes a worker waiting on a report.
    QMutex m_mutex;
    QWaitCondition m_answered;
    bool m_running = false;
};

} // namespace app
