// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildrunner.h"

#include "platform/errorsink.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace app {

// Lives on the worker thread for the length of one job.
class BuildRunner::WorkerChannel : public BuildChannel, private platform::ErrorSink
{
public:
    explicit WorkerChannel(BuildRunner &runner)
        : m_runner(runner)
    {}

    platform::ErrorSink &errors() override { return *this; }

    void progress(int percent) override
    {
        QMetaObject::invokeMethod(
            &m_runner,
            [runner = &m_runner, percent] {
                if (!runner->m_closing)
                    emit runner->progressChanged(percent);
            },
            Qt::QueuedConnection);
    }

    void pump() override
    {
        if (m_runner.m_closing)
            throw BuildAbandoned();
    }

private:
    void report(const platform::ErrorContext &where, const QString &description) override
    {
        if (m_runner.m_closing)
            throw BuildAbandoned();
        m_runner.showReport([this, &where, &description] {
            m_runner.m_uiErrors.report(where, description);
        });
    }

    BuildRunner &m_runner;
};

BuildRunner::BuildRunner(platform::ErrorSink &uiErrors, QObject *parent)
    : QObject(parent)
    , m_uiErrors(uiErrors)
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, [this] {
        m_running = false;
        emit finished();
    });
}

BuildRunner::~BuildRunner()
{
    // A worker may be blocked on a report it posted just before the flag was set. Only
    // this runner's own posted calls are delivered while waiting (they see the flag and
    // show nothing), so no window event runs after the close has begun.
    m_closing = true;
    while (!m_future.isFinished()) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        QThread::msleep(5);
    }
}

bool BuildRunner::start(Job job)
{
    if (m_running)
        return false;
    m_running = true;
    m_future = QtConcurrent::run([this, job = std::move(job)] {
        WorkerChannel channel(*this);
        try {
            job(channel);
        } catch (const BuildAbandoned &) {
        }
    });
    m_watcher.setFuture(m_future);
    return true;
}

void BuildRunner::showReport(const std::function<void()> &report)
{
    if (QThread::currentThread() == thread()) {
        report();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, &report] {
            if (!m_closing)
                report();
        },
        Qt::BlockingQueuedConnection);
}

} // namespace app
