// SPDX-License-Identifier: GPL-3.0-or-later
// One window per settings folder: a second start of the real program hands over to the
// running one, and the command line builds beside it.
#include "app/singleinstance.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    }

    void secondStartBringsTheRunningWindowForwardAndEnds()
    {
        app::SingleInstance running(core::userSettingsFileName());
        leaveDeadSocket(running.serverName());
        QCOMPARE(running.claim(), app::SingleInstance::Start::Running);
        QSignalSpy forward(&running, &app::SingleInstance::comeForwardRequested);

        QProcess second;
        start(second, {});
        const bool ended = second.waitForFinished(30'000);
        if (!ended)
            second.kill();
        QVERIFY2(ended, "the second start opened a window of its own");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(forward.count(), 1);
        QVERIFY2(!QDir(path(QStringLiteral("config"))).exists(),
                 "the second start touched the settings");
    }

    void commandLineBuildsBesideARunningWindow()
    {
        app::SingleInstance running(core::userSettingsFileName());
        QCOMPARE(running.claim(), app::SingleInstance::Start::Running);
        QStringList pictures;
        for (int i = 1; i <= 5; ++i) { // the least a gallery takes
            pictures << path(QStringLiteral("photo%1.jpg").arg(i));
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(pictures.back()));
        }
        const QString gallery = path(QStringLiteral("gallery"));
        QProcess build;
        start(build, QStringList{QStringLiteral("build"), QStringLiteral("--title"),
                                 QStringLiteral("Trip"), QStringLiteral("--description"),
                                 QStringLiteral("Pictures"), QStringLiteral("--output-folder"),
                                 gallery}
                         + pictures);
        QVERIFY(build.waitForFinished(60'000));
        QCOMPARE(build.exitCode(), 0);
        QVERIFY(QFile::exists(gallery + QLatin1String("/index.html")));
    }

private:
    void start(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment); // XDG_CONFIG_HOME as set in init()
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(ALBRIVO_EXE), arguments);
    }

    // What a window that crashed leaves: a socket file that nobody listens on.
    static void leaveDeadSocket(const QString &name)
    {
        const QByteArray path = QDir(QDir::tempPath()).filePath(name).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
        close(fd);
    }

    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(SingleInstanceTest)
#include "singleinstance_test.moc"
