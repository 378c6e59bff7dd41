// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "app/splashpicture.h"
#include "app/splashshow.h"
#include "app/splashwindow.h"
#include "fakes/fakesettingsbackend.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace std::chrono_literals;

class SplashWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void contentDecidesWhetherToShow_data();
    void contentDecidesWhetherToShow();
    void showAgainDecidesWhetherToShow_data();
    void showAgainDecidesWhetherToShow();
    void windowIsThePictureAndTheStrip();
    void everyClickIsStored();

private:
    // Splash pictures are looked up in "Splash" under the temporary program folder.
    QDir splashFolder() const { return QDir(m_program->filePath("Splash")); }
    void putPicture(const QString &name, QSize size);
    // Runs SplashShow; `during` runs while the splash is up.
    bool showSplash(const std::function<void()> &during = {});

    // Held by pointer so init gives each test function a fresh, empty temporary folder.
    std::unique_ptr<QTemporaryDir> m_program;
    fakes::FakeSettingsBackend m_backend;
    std::unique_ptr<core::SettingsStore> m_settings;
    std::unique_ptr<app::SplashWindow> m_splash;
    // Set by the timer in showSplash to whether the window was visible while splashShow waited.
    bool m_visibleDuringWait = false;
};

void SplashWindowTest::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    // Clears the writes of earlier tests, which everyClickIsStored compares in full.
    m_backend = {};
    m_settings = std::make_unique<core::SettingsStore>(m_backend);
    m_splash = std::make_unique<app::SplashWindow>();
    m_visibleDuringWait = false;
}

void SplashWindowTest::putPicture(const QString &name, QSize size)
{
    QDir().mkpath(splashFolder().path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(splashFolder().filePath(name), "PNG"));
}

bool SplashWindowTest::showSplash(const std::function<void()> &during)
{
    // Fires about 20 ms into the 200 ms wait given to splashShow, so it sees the window while it
    // is up; with the splash window as context, the callback is dropped once init destroys that
    // window.
    QTimer::singleShot(20ms, m_splash.get(), [this, during] {
        m_visibleDuringWait = m_splash->isVisible();
        if (during)
            during();
    });
    const bool shown = app::splashShow(*m_splash, *m_settings, m_program->path(), 200ms);
    // Handles events still queued when splashShow returns, before the caller checks visibility.
    QCoreApplication::processEvents();
    return shown;
}

void SplashWindowTest::contentDecidesWhetherToShow_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<bool>("shown");
    QTest::addRow("no_folder") << QStringList() << QStringList() << false;
    // "/" takes the folder branch, and the loop has already made Splash, so the folder exists but
    // is empty.
    QTest::addRow("empty_folder") << QStringList() << QStringList{"/"} << false;
    QTest::addRow("one_picture") << QStringList{"a.png"} << QStringList() << true;
    // A hidden file does not count as a picture, so nothing is shown.
    QTest::addRow("only_hidden_picture") << QStringList{".hidden.png"} << QStringList() << false;
    QTest::addRow("only_a_subfolder") << QStringList() << QStringList{"sub/"} << false;
    // Only the first entry in name order decides: "a.txt" sorts before "b.png", so nothing is
    // shown even though a picture exists.
    QTest::addRow("first_file_not_a_picture")
        << QStringList{"b.png"} << QStringList{"a.txt"} << false;
    // A subfolder that sorts first is skipped, so "b.png" still counts as the first entry.
    QTest::addRow("subfolder_before_picture")
        << QStringList{"b.png"} << QStringList{"a/"} << true;
}

void SplashWindowTest::contentDecidesWhetherToShow()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, others);
    QFETCH(bool, shown);
    for (const QString &name : pictures)
        putPicture(name, {60, 40});
    for (const QString &name : others) {
        QDir().mkpath(splashFolder().path());
        if (name.endsWith('/')) {
            splashFolder().mkpath(name);
        } else {
            QFile file(splashFolder().filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
    }
    QCOMPARE(showSplash(), shown);
    QCOMPARE(m_visibleDuringWait, shown);
    // Whatever the outcome, the window is hidden again once showSplash returns.
    QVERIFY(!m_splash->isVisible());
}

void SplashWindowTest::showAgainDecidesWhetherToShow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shown");
    // A stored "0" shows the splash just as an absent key does, while "1" and any other number,
    // such as "-3", suppress it.
    QTest::addRow("absent") << QString() << true;
    QTest::addRow("zero") << "0" << true;
    QTest::addRow("one") << "1" << false;
    QTest::addRow("other_number") << "-3" << false;
}

void SplashWindowTest::showAgainDecidesWhetherToShow()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    putPicture(QStringLiteral("a.png"), {60, 40});
    // A null string stands for an absent key, so nothing is written at all.
    if (!stored.isNull())
        m_settings->write(core::kKeyShowAgain, stored);
    QCOMPARE(showSplash(), shown);
    QCOMPARE(m_visibleDuringWait, shown);
}

void SplashWindowTest::windowIsThePictureAndTheStrip()
{
    putPicture(QStringLiteral("b.png"), {90, 70});
    // "A.png" sorts before "b.png", so its 120×80 size sets the window to 120 wide and 80 plus the
    // strip height tall.
    putPicture(QStringLiteral("A.png"), {120, 80}); // first in name order
    QCOMPARE(app::firstSplashPicture(m_program->path()), splashFolder().filePath("A.png"));
    QSize during;
    QRect check;
    QVERIFY(showSplash([&] {
        during = m_splash->size();
        check = m_splash->hideNextTime()->geometry();
    }));
    QCOMPARE(during, QSize(120, 80 + app::kSplashStripHeight));
    // The check box's top is at least the picture height, 80, and its bottom lies inside the
    // window.
    QVERIFY(check.top() >= 80); // in the strip, not over the picture
    QVERIFY(check.bottom() < during.height());
    QVERIFY(!m_splash->hideNextTime()->isChecked());
    QCOMPARE(m_splash->hideNextTime()->text(), QStringLiteral("Hide this at next startup"));
    QCOMPARE(m_splash->windowTitle(), QStringLiteral("Albrivo"));
}

void SplashWindowTest::everyClickIsStored()
{
    putPicture(QStringLiteral("a.png"), {60, 40});
    QVERIFY(showSplash([this] {
        QTest::mouseClick(m_splash->hideNextTime(), Qt::LeftButton);
        QTest::mouseClick(m_splash->hideNextTime(), Qt::LeftButton);
        QTest::mouseClick(m_splash->hideNextTime(), Qt::LeftButton);
    }));
    using Write = std::pair<QString, QString>;
    // Each click flips the box and writes its new state: checked "1", unchecked "0", checked "1",
    // stored in click order.
    const std::vector<Write> expected{{"ShowAgain", "1"}, {"ShowAgain", "0"}, {"ShowAgain", "1"}};
    QCOMPARE(m_backend.writes, expected);
    // The last write left "1", so the next start shows nothing.
    QVERIFY(!showSplash()); // the next start shows nothing
}

QTEST_MAIN(SplashWindowTest)
#include "splashwindow_test.moc"
