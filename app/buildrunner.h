// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <atomic>
#include <exception>
#include <functional>

namespace platform {
class ErrorSink;
}

namespace app {

// What a build running off the UI thread uses to talk to the window.
class BuildChannel
{
public:
    virtual ~BuildChannel() = default;
    // Reports are shown on the UI thread in the order they happen; report() returns only
    // after the user has acknowledged the box, so the build waits for OK as it always did.
    virtual platform::ErrorSink &errors() = 0;
    // Share of the images done, 0 to 100; advances the window's progress bar.
    virtual void progress(int percent) = 0;
    // The points where the build used to let the window run its events. The window stays
    // responsive anyway; here the build learns that the window is closing: pump() then
    // throws BuildAbandoned, which ends the build without any further report.
    virtual void pump() = 0;
};

// Thrown by BuildChannel::pump() when the window closes during a build.
class BuildAbandoned : public std::exception
{
public:
    const char *what() const noexcept override { return "build abandoned: the window closed"; }
};

// Runs one gallery build at a time on a worker thread (QtConcurrent) and brings its
// reports and progress to the UI thread.
//
// A press while a build runs is ignored (start() returns false): the window is responsive
// during a build, and a second build over the same folder would only interleave output.
// Destroying the runner abandons a running build at its next pump() and waits for it.
class BuildRunner : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<void(BuildChannel &channel)>;

    // `uiErrors` shows the reports; it is called on the UI thread only.
    explicit BuildRunner(platform::ErrorSink &uiErrors, QObject *parent = nullptr);
    ~BuildRunner() override;

    bool start(Job job);
    bool isRunning() const { return m_running; }

signals:
    void progressChanged(int percent);
    // On the UI thread, after the job has returned (or thrown).
    void finished();

private:
    class WorkerChannel;

    void showReport(const std::function<void()> &report);

    platform::ErrorSink &m_uiErrors;
    QFuture<void> m_future;
    QFutureWatcher<void> m_watcher;
    std::atomic<bool> m_closing = false;
    bool m_running = false;
};

} // namespace app
