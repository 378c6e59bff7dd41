// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QLocalServer;
QT_END_NAMESPACE

namespace app {

// One window per settings file. Each window keeps the whole image list and writes it over
// the stored one, so a second window would overwrite the first one's edits (and the first
// the second's when it closes). A second start therefore asks the running window to come
// forward and ends; the command line (`albrivo build`) never comes here and runs beside a
// window. The running window listens on a local socket named after its settings file, so
// another settings folder (XDG_CONFIG_HOME) is another window. A lock held for the moment of
// the claim makes "ask, or else listen" one step: two starts at once never both run, and a
// socket left by a window that crashed is taken over. UI thread only.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &settingsFileName, QObject *parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        Running,    // this start is the window (also when no socket could be made)
        HandedOver, // a window runs and was asked to come forward; this start ends
    };
    Start claim();

    // The local socket's name: "albrivo-" and a hash of the settings file's path.
    QString serverName() const { return m_name; }

signals:
    // Another start asked this window to come forward.
    void comeForwardRequested();

private:
    bool askRunningToComeForward() const;
    void answer();

    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace app
