// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediachild.h"

#include "clipfacts.h"
#include "mediatool.h"

#include "platform/childmemorylimit.h"
#include "platform/errorsink.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace pictures {

namespace {

// How often a waiting parent looks at the cancel and the clock.
constexpr int kPollMs = 100;

// Reads all of standard error before checking how the child ended. A crash gets a fixed text
// whatever the child wrote. Otherwise the reason is the first line of the trimmed error output, or
// a fixed text when the child wrote nothing.
QString childFailure(QProcess &child)
{
    const QString said = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    if (child.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the clip crashed the clip reader");
    return said.isEmpty() ? QStringLiteral("the clip cannot be read") : said.section(u'\n', 0, 0);
}

// The limit is shown in seconds with at most four significant digits: 90000 ms gives "90" and
// 30500 ms gives "30.5".
QString overrunText(std::chrono::milliseconds limit)
{
    return QStringLiteral("the clip took longer than %1 seconds")
        .arg(double(limit.count()) / 1000.0, 0, 'g', 4);
}

// The time limit as the child's progress lines move it.
struct WriteLimit
{
    // Starts as the caller's limit. Only a "duration" line replaces it, and only "done" lines move
    // it further.
    std::chrono::milliseconds limit;
    // Defaults to true, so "done" lines seen before any "duration" line never push the limit.
    bool lengthKnown = true;
};

// Reads the progress lines that have come in: the duration sets the limit; without one, each
// step of progress moves it on.
void readProgress(QProcess &child, const ClipWork &work, const QElapsedTimer &clock,
                  WriteLimit &limit)
{
    while (child.canReadLine()) {
        const QByteArray line = child.readLine().trimmed();
        // The key is the text before the first space and the number is the text after it. A line
        // with no space gives the whole line as the key and 0 as the number.
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const qint64 ms = line.mid(space + 1).toLongLong();
        if (key == "duration") {
            const qint64 duration = clipDurationOrUnknown(ms);
            // If the duration is kept as 10000 ms, the limit becomes 30 s + 4 × 10 s = 70 s.
            // lengthKnown is true only for a positive duration.
            limit = {writeTimeLimit(duration), duration > 0};
        } else if (key == "done") {
            if (!limit.lengthKnown)
                limit.limit = std::max(limit.limit,
                                       std::chrono::milliseconds(clock.elapsed()) + kWriteBaseLimit);
            if (work.progress)
                work.progress(ms);
        }
    }
}

} // namespace

std::chrono::milliseconds writeTimeLimit(qint64 durationMs)
{
    return kWriteBaseLimit
           + kWritePerClipTime * std::chrono::milliseconds(clipDurationOrUnknown(durationMs));
}

QString mediaToolBesideProgram()
{
    if (!QCoreApplication::instance())
        return {};
    return QDir(platform::programFolder()).filePath(QStringLiteral("albrivo-media"));
}

QByteArray runMediaChild(const MediaTool &tool, const MediaChildRun &run, const ClipWork &work)
{
    QProcess child;
    // The memory cap is set before start() so that it applies to the child when it starts.
    platform::limitChildMemory(child, tool.memoryLimitBytes);
    child.start(tool.program, run.arguments);
    if (!child.waitForStarted(10'000))
        throw platform::Failure(
            QStringLiteral("the clip reader \"%1\" cannot be started").arg(tool.program));
    // Closing the child's input gives it end-of-file at once, so it never waits on the parent for
    // input.
    child.closeWriteChannel();
    QElapsedTimer clock;
    clock.start();
    WriteLimit limit{run.timeLimit};
    QByteArray output;
    // Waits after kill() so the child has ended before the failure is thrown.
    const auto stop = [&child] {
        child.kill();
        child.waitForFinished(5'000);
    };
    // Waits in 100 ms steps so cancel and the time limit are checked between them. readProgress
    // may raise limit.limit inside this loop.
    while (!child.waitForFinished(kPollMs)) {
        if (child.state() == QProcess::NotRunning)
            break;
        if (run.progressLines)
            readProgress(child, work, clock, limit);
        if (work.cancelled && work.cancelled()) {
            stop();
            throw platform::Failure(QStringLiteral("the clip was stopped"));
        }
        if (clock.elapsed() >= limit.limit.count()) {
            stop();
            throw platform::Failure(overrunText(limit.limit));
        }
    }
    // A crash or a nonzero exit code throws, even if the child wrote output.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw platform::Failure(childFailure(child));
    if (run.progressLines) {
        // Reads the progress lines still buffered after exit. Standard output held progress lines
        // rather than data, so nothing is returned.
        readProgress(child, work, clock, limit);
        return {};
    }
    return child.readAllStandardOutput();
}

} // namespace pictures
