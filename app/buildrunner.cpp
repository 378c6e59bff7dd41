// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildrunner.h"

#include "core/reportplaces.h"
#include "gallery/buildstatements.h"
#include "platform/errorsink.h"

#include <QMutexLocker>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace app {

namespace {

// An exception kept in the future would be thrown again by waitForFinished(), in the
// owner's destructor, and end the program; so whatever the build let out becomes a report
// of the build's place, outside its statements.
void runReportingEscapes(const BuildRunner::Job &job, BuildChannel &channel)
{
    try {
        job(channel);
    } catch (...) {
        try {
            channel.errors().report({QString::fromLatin1(core::kMainForm),
                                     QString::fromLatin1(core::kBuildHandler),
                                     gallery::kOutsideStatements},
                                    platform::exceptionDescription(std::current_exception()));
        } catch (...) {
            // Not even the report could be made (no memory left); the build has ended.
        }
    }
}

} // namespace

// A report on its way to the owner's thread. Shared, because a cancelled worker stops
// waiting for it while the queued call may still be delivered.
struct BuildRunner::PendingReport
{
    platform::ErrorContext where;
    QString description;
    std::stop_token stop;
    bool answered = false; // under BuildRunner::m_mutex
};

// Lives on the worker thread for the length of one job.
class BuildRunner::WorkerChannel : public BuildChannel, private platform::ErrorSink
{
public:
    WorkerChannel(BuildRunner &runner, std::stop_token stop)
        : m_runner(runner)
        , m_stop(std::move(stop))
    {}

    platform::ErrorSink &errors() override { return *this; }

    void progress(int done, int total) override
    {
        QMetaObject::invokeMethod(
            &m_runner,
            [runner = &m_runner, stop = m_stop, done, total] {
                if (!stop.stop_requested())
                    emit runner->progressChanged(done, total);
            },
            Qt::QueuedConnection);
    }

    std::stop_token stopToken() const override { return m_stop; }

private:
    void report(const platform::ErrorContext &where, const QString &description) override
    {
        if (m_stop.stop_requested())
            return;
        auto pending = std::make_shared<PendingReport>(PendingReport{where, description, m_stop});
        if (QThread::currentThread() == m_runner.thread()) {
            m_runner.deliver(pending);
            return;
        }
        QMetaObject::invokeMethod(
            &m_runner, [runner = &m_runner, pending] { runner->deliver(pending); },
            Qt::QueuedConnection);
        QMutexLocker lock(&m_runner.m_mutex);
        while (!pending->answered && !m_stop.stop_requested())
            m_runner.m_answered.wait(&m_runner.m_mutex);
    }

    BuildRunner &m_runner;
    std::stop_token m_stop;
};

BuildRunner::BuildRunner(platform::ErrorSink &ownerErrors, QObject *parent)
    : QObject(parent)
    , m_ownerErrors(ownerErrors)
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, [this] {
        if (!m_running)
            return; // cancelAndWait() has already ended this build
        m_running = false;
        if (m_stop.stop_requested())
            emit cancelled();
        else
            emit finished();
    });
}

BuildRunner::~BuildRunner()
{
    cancelAndWait();
}

bool BuildRunner::start(Job job)
{
    if (m_running)
        return false;
    m_running = true;
    m_stop = std::stop_source();
    m_future = QtConcurrent::run([this, stop = m_stop.get_token(), job = std::move(job)] {
        // A job cancelled before it began may be run by cancelAndWait() itself, on the
        // owner's thread; it must then do nothing at all.
        if (stop.stop_requested())
            return;
        WorkerChannel channel(*this, stop);
        runReportingEscapes(job, channel);
    });
    m_watcher.setFuture(m_future);
    return true;
}

void BuildRunner::cancel()
{
    m_stop.request_stop();
    // Taking the lock orders this wake after a worker's check of the stop token, so a
    // worker about to wait on a report cannot miss it.
    const QMutexLocker lock(&m_mutex);
    m_answered.wakeAll();
}

void BuildRunner::cancelAndWait()
{
    cancel();
    m_future.waitForFinished();
    m_running = false;
}

void BuildRunner::deliver(const std::shared_ptr<PendingReport> &report)
{
    if (report->stop.stop_requested())
        return;
    m_ownerErrors.report(report->where, report->description);
    const QMutexLocker lock(&m_mutex);
    report->answered = true;
    m_answered.wakeAll();
}

} // namespace app
