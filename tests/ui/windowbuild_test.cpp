// SPDX-License-Identifier: GPL-3.0-or-later
// The window's build on its worker thread, seen from the window: closing it mid-build, a
// second press of Start, and the order of the reports.
#include "windowharness.h"

#include "app/gallerycommands.h"
#include "app/multilinefieldwidget.h"
#include "app/optionspanel.h"
#include "app/sizefieldguard.h"
#include "gallery/galleryrecord.h"
#include "imagelist/imagelist.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

class WindowBuildTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closingDuringABuildStopsItAndLeavesOnlyWholeFiles();
    void cancelStopsTheBuildAndLeavesTheFolderConsistent();
    void secondStartWhileABuildRunsIsIgnored();
    void reportsArriveInImageOrderOrTogetherAtTheEnd_data();
    void reportsArriveInImageOrderOrTogetherAtTheEnd();
    void foreignFilesAreReplacedOnlyWhenTheUserSaysSo();
    void anotherGalleryIsReplacedOnlyWhenTheUserSaysSo();
    void galleryFolderBringsBackADeletedDocument();
    void newGalleryBuiltIntoAnothersFolderAsksAndCancelKeepsIt();
    void doneSaysWhatWasMadeAndShiftRemakesEveryPicture();
    void badSizeLeftByClickingACommandWarnsOnceAndRunsNothing_data();
    void badSizeLeftByClickingACommandWarnsOnceAndRunsNothing();

private:
    std::unique_ptr<WindowHarness> start();
    // `count` pictures p1.png... in m_pictures, listed in the window; rows named in
    // `missing` point to files that do not exist. The output goes to m_output.
    void prepareBuild(WindowHarness &harness, int count, const QList<int> &missing = {});
    QStringList applicationErrors(const WindowHarness &harness) const;
    static QString wholeOrAbsentProblem(const QString &folder);
    // Presses Start (with `modifiers`) and waits for the box it ends with.
    static void pressStartAndWait(WindowHarness &harness, size_t boxes,
                                  Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_pictures;
    std::unique_ptr<QTemporaryDir> m_output;
};

void WindowBuildTest::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    m_pictures = std::make_unique<QTemporaryDir>();
    m_output = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
}

void WindowBuildTest::cleanup()
{
    m_output.reset();
    m_pictures.reset();
    m_program.reset();
    m_config.reset();
}

std::unique_ptr<WindowHarness> WindowBuildTest::start()
{
    auto harness = std::make_unique<WindowHarness>(m_config->path(), m_program->path());
    harness->window->startUp();
    harness->window->show();
    return harness;
}

void WindowBuildTest::prepareBuild(WindowHarness &harness, int count, const QList<int> &missing)
{
    app::OptionsPanel &panel = *harness.window->options();
    panel.title()->setText(QStringLiteral("T"));
    panel.description()->setText(QStringLiteral("D"));
    panel.outputFolder()->setText(m_output->path() + QLatin1Char('/'));
    const QDir in(m_pictures->path());
    for (int i = 1; i <= count; ++i) {
        const QString path = in.filePath(QStringLiteral("p%1.png").arg(i));
        if (!missing.contains(i)) {
            QImage picture(60 + i, 40, QImage::Format_RGB32);
            picture.fill(QColor(7 * i, 90, 180));
            QVERIFY(picture.save(path));
        }
        harness.window->images().append(path);
    }
}

QStringList WindowBuildTest::applicationErrors(const WindowHarness &harness) const
{
    QStringList texts;
    for (const auto &box : harness.messages.shown)
        if (box.title == QLatin1String("Application Error"))
            texts << box.text + box.more;
    return texts;
}

// Empty when every file under `folder` is a whole page or a whole bitmap; otherwise the
// first file that is not: a cut page, a cut bitmap, or a temporary left behind.
QString WindowBuildTest::wholeOrAbsentProblem(const QString &folder)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return path + QLatin1String(" cannot be read");
        const QByteArray bytes = file.readAll();
        if (path.endsWith(QLatin1String(".html"))) {
            if (!bytes.endsWith("</html>\r\n"))
                return path + QLatin1String(" is cut short");
        } else if (path.endsWith(QLatin1String(".bmp"))) {
            // The header's own file size: a bitmap cut anywhere disagrees with it.
            if (bytes.size() < 54 || !bytes.startsWith("BM")
                || qFromLittleEndian<quint32>(bytes.constData() + 2) != quint32(bytes.size()))
                return path + QLatin1String(" is cut short");
        } else if (!path.endsWith(QLatin1String("/.albrivo-gallery"))
                   || !bytes.startsWith("Albrivo gallery record 1\n") || !bytes.endsWith('\n')) {
            return path + QLatin1String(" is left over");
        }
    }
    return {};
}

// The first image's picture cannot be made, so the build waits on its report; the window
// closes from inside that box. The build must then stop before the next picture, show
// nothing more, and the window must be gone within 2 s with the list saved.
void WindowBuildTest::closingDuringABuildStopsItAndLeavesOnlyWholeFiles()
{
    auto harness = start();
    prepareBuild(*harness, 40, {1});
    QElapsedTimer sinceClose;
    harness->messages.yes = true; // "A gallery is being made. Stop and close?"
    harness->messages.onShown = [&] {
        if (!sinceClose.isValid()) {
            sinceClose.start();
            harness->window->close();
        }
    };
    QTest::mouseClick(harness->control<QPushButton>("PushButton4"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sinceClose.isValid(), 20000);
    QTest::qWait(100); // a report or "Done." that slipped through would arrive now
    harness->window.reset();
    QVERIFY2(sinceClose.elapsed() < 2000, qPrintable(QString::number(sinceClose.elapsed())));

    QCOMPARE(applicationErrors(*harness).size(), 1);
    QCOMPARE(harness->messages.shown.size(), size_t(2));
    QCOMPARE(harness->messages.shown[1].text,
             QStringLiteral("A gallery is being made. Stop and close?"));
    QVERIFY(harness->shell.opened.empty());
    const QDir out(m_output->path());
    QVERIFY(!out.exists(QStringLiteral("index.html")));
    QVERIFY(!out.exists(QStringLiteral("p2.html")));
    QVERIFY(!out.exists(QStringLiteral("images/p40.bmp")));
    const QString problem = wholeOrAbsentProblem(out.path());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    harness.reset();
    QCOMPARE(start()->window->images().count(), 40);
}

// Esc while the build waits on its first report: the build stops between pictures, the
// pictures queued are taken back, no page is written, every file left is whole and listed
// in the record, nothing more is shown, and the window is ready for the next build. No on
// "Stop and close?" keeps the window and the build.
void WindowBuildTest::cancelStopsTheBuildAndLeavesTheFolderConsistent()
{
    auto harness = start();
    QApplication::setActiveWindow(harness->window.get());
    QVERIFY(QTest::qWaitForWindowActive(harness->window.get()));
    prepareBuild(*harness, 40, {1});
    auto *startButton = harness->control<QPushButton>("PushButton4");
    auto *cancel = harness->control<QPushButton>("CancelBuild");
    auto *line = harness->control<QLabel>("ProgressLine");
    const auto state = [&] {
        return QStringLiteral("%1 %2 %3 %4").arg(harness->window->isVisible())
            .arg(startButton->isEnabled()).arg(cancel->isEnabled()).arg(line->text());
    };
    QString seen;
    harness->messages.onShown = [&] {
        if (harness->messages.shown.size() != 1)
            return;
        harness->window->close();
        seen = state();
        // The key may come as an event of the window system: the box stays open till then.
        QTest::keyClick(harness->window.get(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return !cancel->isEnabled(); }, 5000));
    };
    QTest::mouseClick(startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(startButton->isEnabled(), 20000);
    QTest::qWait(100);
    QCOMPARE(seen, QStringLiteral("1 0 1 Making 0 of 40"));
    QCOMPARE(state(), QStringLiteral("1 1 0 "));
    QCOMPARE(harness->messages.shown.size(), size_t(2)); // the report, "Stop and close?"
    const QDir out(m_output->path());
    QVERIFY(out.entryList({QStringLiteral("*.html")}, QDir::Files).isEmpty());
    QVERIFY(!out.exists(QStringLiteral("images/p40.bmp")));
    const QString problem = wholeOrAbsentProblem(out.path());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const auto record = gallery::GalleryRecord::load(out.path() + QLatin1Char('/'));
    QDirIterator files(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        QVERIFY(record.find(out.relativeFilePath(files.next())));

    harness->messages.onShown = nullptr;
    pressStartAndWait(*harness, 4);
    QCOMPARE(harness->messages.shown[3].text, QStringLiteral("Done."));
}

// The second press comes while the build certainly runs: its worker waits on a report.
void WindowBuildTest::secondStartWhileABuildRunsIsIgnored()
{
    const auto harness = start();
    prepareBuild(*harness, 6);
    QVERIFY(QDir(m_output->path()).mkdir(QStringLiteral("p1.html")));
    auto *startButton = harness->control<QPushButton>("PushButton4");
    size_t boxesBeforeSecondPress = 0;
    size_t boxesAfterSecondPress = 0;
    harness->messages.onShown = [&] {
        if (boxesBeforeSecondPress == 0) {
            boxesBeforeSecondPress = harness->messages.shown.size();
            QTest::mouseClick(startButton, Qt::LeftButton);
            boxesAfterSecondPress = harness->messages.shown.size();
        }
    };
    QTest::mouseClick(startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!harness->messages.shown.empty()
                                 && harness->messages.shown.back().text == QLatin1String("Done."),
                             20000);
    QTest::qWait(100);
    QCOMPARE(boxesBeforeSecondPress, size_t(1));
    QCOMPARE(boxesAfterSecondPress, size_t(1));
    QCOMPARE(applicationErrors(*harness).size(), 1); // a second build would report p1 again
    QCOMPARE(harness->messages.shown.size(), size_t(2));
    QCOMPARE(harness->shell.opened.size(), size_t(1));
}

void WindowBuildTest::reportsArriveInImageOrderOrTogetherAtTheEnd_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addRow("each_report_in_its_box") << false;
    QTest::addRow("first_report_then_one_box_of_the_others") << true;
}

// Two workers make the bitmaps, so the failures happen in any order; they are shown in the
// order of the images, one by one, or, once the first report's box is ticked, the others in
// one box at the end. "Done." counts and names them.
void WindowBuildTest::reportsArriveInImageOrderOrTogetherAtTheEnd()
{
    QFETCH(bool, tick);
    const auto harness = start();
    harness->messages.tick = tick;
    const QList<int> missing{2, 3, 5, 8, 11, 12};
    prepareBuild(*harness, 12, missing);
    pressStartAndWait(*harness, tick ? 3 : 7);
    const auto &shown = harness->messages.shown;
    QCOMPARE(shown[0].check, QStringLiteral("Show the other failures of this build at the end"));
    if (tick)
        QCOMPARE(shown[1].text, QStringLiteral("5 other failures of this build."));
    const QString reports = applicationErrors(*harness).join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const int k : missing) {
        const QString name = QStringLiteral("p%1.png").arg(k);
        QVERIFY2((at = reports.indexOf(name, at)) >= 0, qPrintable(name));
        QCOMPARE(shown.back().more.count(name), 1);
    }
    QVERIFY(shown.back().details.startsWith(
        QLatin1String("7 pages, 6 pictures made, 0 unchanged, 6 pictures could not be used, ")));
}

void WindowBuildTest::pressStartAndWait(WindowHarness &harness, size_t boxes,
                                        Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(harness.control<QPushButton>("PushButton4"), Qt::LeftButton, modifiers);
    QTRY_COMPARE_WITH_TIMEOUT(harness.messages.shown.size(), boxes, 20000);
}

void WindowBuildTest::foreignFilesAreReplacedOnlyWhenTheUserSaysSo()
{
    const auto harness = start();
    prepareBuild(*harness, 5);
    QFile own(QDir(m_output->path()).filePath(QStringLiteral("index.html")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    const QString question = QLatin1String("The folder ")
                             + QDir::toNativeSeparators(m_output->path() + QLatin1Char('/'))
                             + QLatin1String(" already holds files that Albrivo did not make: "
                                             "index.html. Replace them?");

    harness->messages.replace = false;
    pressStartAndWait(*harness, 1);
    QTest::qWait(100);
    QCOMPARE(harness->messages.shown.size(), size_t(1));
    QCOMPARE(harness->messages.shown[0].kind, FakeMessageBoxes::Kind::Question);
    QCOMPARE(harness->messages.shown[0].text, question);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("mine"));
    own.close();
    QCOMPARE(QDir(m_output->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("index.html")});
    QVERIFY(harness->shell.opened.empty());

    harness->messages.replace = true;
    pressStartAndWait(*harness, 3);
    QCOMPARE(harness->messages.shown[1].kind, FakeMessageBoxes::Kind::Question);
    QCOMPARE(harness->messages.shown[2].text, QStringLiteral("Done."));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QVERIFY(own.readAll().startsWith("<html>"));
    QCOMPARE(harness->shell.opened.size(), size_t(1));
}

// A gallery of another title in the folder is asked about (the build's own tests show that
// a refused build leaves it byte for byte); Replace builds over it.
void WindowBuildTest::anotherGalleryIsReplacedOnlyWhenTheUserSaysSo()
{
    const auto harness = start();
    prepareBuild(*harness, 5);
    pressStartAndWait(*harness, 1);
    harness->window->options()->title()->setText(QStringLiteral("Other"));
    QFile index(QDir(m_output->path()).filePath(QStringLiteral("index.html")));

    harness->messages.replace = false;
    pressStartAndWait(*harness, 2);
    QCOMPARE(harness->messages.shown[1].text,
             QLatin1String("The folder ")
                 + QDir::toNativeSeparators(m_output->path() + QLatin1Char('/'))
                 + QLatin1String(" holds the gallery \"T\" (6 pages). Replace it with this "
                                 "gallery? Its 16 files will be removed."));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVERIFY(index.readAll().contains("<title>T</title>"));
    index.close();

    harness->messages.replace = true;
    pressStartAndWait(*harness, 4);
    QCOMPARE(harness->messages.shown[3].text, QStringLiteral("Done."));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QVERIFY(index.readAll().contains("<title>Other</title>"));
}

// A gallery built from a document reopens from its folder with every title and caption after
// the document was deleted.
void WindowBuildTest::galleryFolderBringsBackADeletedDocument()
{
    auto harness = start();
    const QString document = QDir(m_config->path()).filePath(QStringLiteral("Trip.albrivo"));
    harness->files.saveAnswer = document;
    harness->window->galleries().saveGalleryAs();
    prepareBuild(*harness, 5);
    imagelist::ImageList &images = harness->window->images();
    for (int i = 1; i <= 5; ++i) {
        images.setTitle(i, QStringLiteral("Title %1").arg(i));
        images.setCaption(i, QStringLiteral("Caption %1\r\nsecond line").arg(i));
    }
    const std::vector<imagelist::ImageEntry> rows = images.entries();
    pressStartAndWait(*harness, 1);
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Done."));
    QVERIFY(harness->window->close());
    harness.reset();
    QVERIFY(QFile::remove(document));

    const auto next = start();
    QCOMPARE(next->window->images().count(), 0); // the settings' gallery, still empty
    QVERIFY(next->window->galleries().open(m_output->path()));
    QCOMPARE(next->window->images().entries(), rows);
    QCOMPARE(next->window->options()->title()->text(), QStringLiteral("T"));
    QVERIFY(QFileInfo(document).isFile());
    QCOMPARE(next->messages.shown.size(), size_t(1)); // it says so
}

// Gallery B, a new document, built into the folder of gallery A (another document, same
// title): the build asks, and Cancel leaves A's folder byte for byte.
void WindowBuildTest::newGalleryBuiltIntoAnothersFolderAsksAndCancelKeepsIt()
{
    const auto harness = start();
    harness->files.saveAnswer = QDir(m_config->path()).filePath(QStringLiteral("A.albrivo"));
    harness->window->galleries().saveGalleryAs();
    prepareBuild(*harness, 5);
    pressStartAndWait(*harness, 1);
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Done."));
    const auto folderBytes = [this] {
        QMap<QString, QByteArray> files;
        QDirIterator it(m_output->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        }
        return files;
    };
    const QMap<QString, QByteArray> galleryA = folderBytes();

    harness->prompt.answer = QStringLiteral("B");
    harness->files.saveAnswer = QDir(m_config->path()).filePath(QStringLiteral("B.albrivo"));
    harness->window->galleries().newGallery();
    QCOMPARE(harness->window->images().count(), 0);
    prepareBuild(*harness, 5); // the same title, pictures and folder
    harness->messages.replace = false;
    pressStartAndWait(*harness, 2);
    QCOMPARE(harness->messages.shown[1].kind, FakeMessageBoxes::Kind::Question);
    QVERIFY(harness->messages.shown[1].text.contains(QStringLiteral("holds the gallery \"T\"")));
    QTest::qWait(100);
    QCOMPARE(folderBytes(), galleryA);
}

void WindowBuildTest::doneSaysWhatWasMadeAndShiftRemakesEveryPicture()
{
    const auto harness = start();
    prepareBuild(*harness, 6);
    // The folder on a line of its own, never broken across two.
    const QString where = QLatin1String(", in\n")
                          + QDir::toNativeSeparators(m_output->path() + QLatin1Char('/'));
    pressStartAndWait(*harness, 1);
    QCOMPARE(harness->messages.shown[0].kind, FakeMessageBoxes::Kind::Plain);
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Done."));
    QCOMPARE(harness->messages.shown[0].details,
             QLatin1String("7 pages, 6 pictures made, 0 unchanged, 0 stale files removed") + where);
    QVERIFY(harness->window->images().removeAt(6));
    pressStartAndWait(*harness, 2);
    QCOMPARE(harness->messages.shown[1].details,
             QLatin1String("6 pages, 0 pictures made, 5 unchanged, 3 stale files removed") + where);
    pressStartAndWait(*harness, 3, Qt::ShiftModifier);
    QCOMPARE(harness->messages.shown[2].details,
             QLatin1String("6 pages, 5 pictures made, 0 unchanged, 0 stale files removed") + where);
}

void WindowBuildTest::badSizeLeftByClickingACommandWarnsOnceAndRunsNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addRow("start") << QStringLiteral("PushButton4");
    QTest::addRow("add_image_files") << QStringLiteral("PushButton1");
}

// Leaving a bad size by clicking a button used to warn twice (the field's check and Start's
// own) or run the button's command behind the warning.
void WindowBuildTest::badSizeLeftByClickingACommandWarnsOnceAndRunsNothing()
{
    QFETCH(QString, button);
    auto harness = start();
    QApplication::setActiveWindow(harness->window.get());
    QVERIFY(QTest::qWaitForWindowActive(harness->window.get()));
    prepareBuild(*harness, 5);
    QLineEdit *height = harness->window->options()->thumbnailHeight();
    height->setFocus(Qt::TabFocusReason);
    height->setText(QStringLiteral("abc"));
    auto *command = harness->window->findChild<QPushButton *>(button);

    QTest::mouseClick(command, Qt::LeftButton);
    QTRY_COMPARE(harness->messages.shown.size(), size_t(1));
    QTest::qWait(100);
    QCOMPARE(harness->messages.shown.size(), size_t(1));
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Must be numeric value."));
    QCOMPARE(QApplication::focusWidget(), height);
    QVERIFY(app::SizeFieldGuard::isMarked(*height));
    QVERIFY(harness->files.titles.isEmpty());
    QVERIFY(!QFile::exists(QDir(m_output->path()).filePath(QStringLiteral("index.html"))));
    QVERIFY(harness->shell.opened.empty());

    // Warned once for this value: the next click goes through to the command, and Start's
    // own check refuses the build by itself.
    QTest::mouseClick(command, Qt::LeftButton);
    QTest::qWait(100);
    const bool start = button == QLatin1String("PushButton4");
    QCOMPARE(harness->messages.shown.size(), size_t(start ? 2 : 1));
    QCOMPARE(harness->files.titles.size(), start ? 0 : 1);
    QVERIFY(!QFile::exists(QDir(m_output->path()).filePath(QStringLiteral("index.html"))));

    height->setText(QStringLiteral("75"));
    QVERIFY(!app::SizeFieldGuard::isMarked(*height));
}

QTEST_MAIN(WindowBuildTest)
#include "windowbuild_test.moc"
