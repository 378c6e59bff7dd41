// SPDX-License-Identifier: GPL-3.0-or-later
// One window per settings folder: a second start of the real program hands over to the
// running one (here an instance in the test), and the command line builds beside it.
#include "app/singleinstance.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_running.reset();
        QVERIFY(m_dir.emplace().isValid());
        qputenv("XDG_CONFIG_HOME", m_dir->filePath(QStringLiteral("config")).toUtf8());
        m_running.emplace(core::userSettingsFileName());
    }

    void secondStartBringsTheRunningWindowForwardAndEnds()
    {
        leaveDeadSocket(m_running->serverName()); // a window that crashed
        QCOMPARE(m_running->claim(), app::SingleInstance::Start::Running);
        QSignalSpy forward(&*m_running, &app::SingleInstance::comeForwardRequested);
        QCOMPARE(runAlbrivo({}, 30'000), 0);
        QTRY_COMPARE(forward.count(), 1);
        QVERIFY2(!QFileInfo::exists(m_dir->filePath(QStringLiteral("config"))),
                 "the second start must touch no settings");
    }

    void commandLineBuildsBesideARunningWindow()
    {
        QCOMPARE(m_running->claim(), app::SingleInstance::Start::Running);
        QStringList arguments{"build", "--title", "T", "--description", "D", "--output-folder",
                              m_dir->filePath(QStringLiteral("gallery"))};
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        for (int i = 1; i <= 5; ++i) { // the least a gallery takes
            arguments << m_dir->filePath(QStringLiteral("photo%1.jpg").arg(i));
            QVERIFY(picture.save(arguments.back()));
        }
        QCOMPARE(runAlbrivo(arguments, 60'000), 0);
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("gallery/index.html"))));
    }

private:
    // The exit code, or -1 when it had not ended in time (a window of its own would not).
    static int runAlbrivo(const QStringList &arguments, int waitMs)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(ALBRIVO_EXE), arguments); // offscreen, as the test runs
        if (process.waitForFinished(waitMs) && process.exitStatus() == QProcess::NormalExit)
            return process.exitCode();
        process.kill();
        process.waitForFinished();
        return -1;
    }

    // A socket file that nobody listens on, as a window that crashed leaves it.
    static void leaveDeadSocket(const QString &name)
    {
        QLocalServer dead;
        QVERIFY(dead.listen(name + QLatin1String("-dead")));
        QVERIFY(QFile::rename(dead.fullServerName(), QDir(QDir::tempPath()).filePath(name)));
    }

    std::optional<QTemporaryDir> m_dir;
    std::optional<app::SingleInstance> m_running;
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
