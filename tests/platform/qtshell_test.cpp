// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtshell.h"

#include <QDesktopServices>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Stands in for the browser: QDesktopServices hands addresses of its scheme to it.
class UrlReceiver : public QObject
{
    Q_OBJECT

public:
    // Holds the URLs the slot received, in the order they arrived.
    QList<QUrl> received;

public slots:
    // setUrlHandler names this slot by the string "open", so the slot needs Q_OBJECT and the moc
    // include at the end of the file.
    void open(const QUrl &url) { received.append(url); }
};

TEST(QtShell, HandsTheAddressToThePlatformOpener)
{
    int argc = 1;
    char name[] = "platform_tests";
    char *argv[] = {name, nullptr};
    // QDesktopServices needs a QGuiApplication. The argc and argv locals stay alive for the whole
    // test, as long as the application does.
    QGuiApplication application(argc, argv);
    UrlReceiver receiver;
    // Sends addresses with this test-only scheme to the receiver instead of a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("albrivo-test"), &receiver, "open");
    const QUrl url(QStringLiteral("albrivo-test://maker/home"));
    // No event loop runs between this call and the check below, so openUrl must reach the slot
    // directly.
    EXPECT_TRUE(platform::QtShell().openUrl(url));
    // The handler is unregistered before the assertions, so a failure cannot leave it pointing at
    // a receiver that is about to be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("albrivo-test"));
    ASSERT_EQ(receiver.received.size(), 1);
    EXPECT_EQ(receiver.received.front(), url);
}

} // namespace

#include "qtshell_test.moc"
