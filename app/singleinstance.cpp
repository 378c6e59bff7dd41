// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>

#include <chrono>

namespace app {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "albrivo.app.instance")

// Long enough for a window busy with a modal box: the system accepts the connection anyway.
constexpr int kConnectWaitMs = 2000;

} // namespace

SingleInstance::SingleInstance(const QString &settingsFileName, QObject *parent)
    : QObject(parent)
    , m_name(QLatin1String("albrivo-")
             + QString::fromLatin1(QCryptographicHash::hash(
                                       QFileInfo(settingsFileName).absoluteFilePath().toUtf8(),
                                       QCryptographicHash::Sha256)
                                       .toHex()
                                       .left(24)))
{}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::claim()
{
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_name + QLatin1String(".lock")));
    // Held only while one start asks or begins to listen; a lock left by a start that was
    // killed meanwhile is taken over at once (its owner is gone) or after the bound.
    if (!lock.tryLock(std::chrono::seconds(5)))
        qCWarning(lcInstance) << "going on without the start-up lock";
    if (askRunningToComeForward())
        return Start::HandedOver;
    // Nobody answers: a socket still there was left by a window that crashed.
    QLocalServer::removeServer(m_name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qCWarning(lcInstance) << "a second start will open a second window:"
                              << m_server->errorString();
        m_server.reset();
        return Start::Running;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::answer);
    return Start::Running;
}

bool SingleInstance::askRunningToComeForward() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectWaitMs))
        return false;
    // The connection is the request; the running window needs no answer from this start.
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->deleteLater();
        emit comeForwardRequested();
    }
}

} // namespace app
