// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowharness.h"

#include "app/gallerycommands.h"
#include "app/messages.h"
#include "gallery/gallerydocument.h"
#include "gallery/galleryrecord.h"
#include "imagelist/imagelist.h"
#include "imagelist/storedimagelist.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using imagelist::ImageEntry;

// Galleries kept as documents, as a user meets them through the File menu: each document
// keeps its own rows and options, the window says which one is open, and the gallery of the
// settings stays as it was.
class WindowGalleriesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh run. It makes new temporary folders for settings, program and work
    // files, points the config location at the settings folder, then starts and shows the window.
    void init();
    // Undoes everything init made, so no file or window passes from one test to the next.
    void cleanup();

    // Each row pairs a title typed at the prompt with the folder name the window is expected to
    // derive from it.
    void newGalleryTakesATitleAndAFolderOfItsOwn_data();
    void newGalleryTakesATitleAndAFolderOfItsOwn();
    void twoDocumentsEditedInTurnNeverMix();
    void saveAsCopiesAndGoesOnInTheCopy();
    void openRecentListsTheLastDocumentsNewestFirst();
    void galleryFolderReopensAfterItsDocumentWasDeleted();
    void damagedDocumentIsReportedAndNeverWrittenOver();
    void settingsGalleryKeepsItsFilesWithoutADocument();
    void editAndHelpMenusRunTheirCommands();

private:
    // Opens one run of the program on the current temporary folders. Called again after a reset,
    // it acts as the next run and reads what the last one left behind.
    std::unique_ptr<WindowHarness> start();
    QString path(const QString &name) const { return m_work->filePath(name); }
    // A document on disk with its title and rows.
    QString writeDocument(const QString &name, const QString &title, int rows);
    QLineEdit *field(const char *name) const { return m_harness->control<QLineEdit>(name); }
    app::GalleryCommands &galleries() const { return m_harness->window->galleries(); }
    // Looks only at the File menu's direct actions and compares their texts exactly. It returns
    // null when no action has that text.
    QAction *fileAction(const char *text) const;
    // Returns the whole contents of the file, or an empty array when the file cannot be opened.
    static QByteArray bytesOf(const QString &file);

    // The settings folder: the harness opens Albrivo.conf here and places the Pictures and
    // Documents folders for new galleries beneath it.
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_program;
    // Holds the documents and gallery folders the tests write themselves, apart from the settings
    // folder.
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<WindowHarness> m_harness;
};

void WindowGalleriesTest::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    m_work = std::make_unique<QTemporaryDir>();
    // Points the standard config location at the temporary folder, so that settings written
    // through that location land there for this test only.
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
    m_harness = start();
}

void WindowGalleriesTest::cleanup()
{
    // The harness is destroyed first, ending the run while the temporary folders it was given
    // still exist. The folders are removed only after that.
    m_harness.reset();
    m_work.reset();
    m_program.reset();
    m_config.reset();
}

std::unique_ptr<WindowHarness> WindowGalleriesTest::start()
{
    auto harness = std::make_unique<WindowHarness>(m_config->path(), m_program->path());
    // startUp runs before show, but the window is not made active. Tests here drive menus and
    // calls directly rather than keys.
    harness->window->startUp();
    harness->window->show();
    return harness;
}

QString WindowGalleriesTest::writeDocument(const QString &name, const QString &title, int rows)
{
    gallery::GalleryDocument document;
    document.options[QStringLiteral("Title")] = title;
    // The thumbnail width is 100 plus the row count, so each document has a value of its own:
    // three rows give "103" and two give "102".
    document.options[QStringLiteral("Thumbnail Width")] = QString::number(100 + rows);
    // Rows are named after the document. For "a", row 2 is "/a/2.jpg" with title "a title 2" and a
    // caption whose two lines are split by CRLF.
    for (int i = 1; i <= rows; ++i)
        document.rows.push_back({QStringLiteral("/%1/%2.jpg").arg(name).arg(i),
                                 QStringLiteral("%1 title %2").arg(name).arg(i),
                                 QStringLiteral("%1 caption %2\r\nline").arg(name).arg(i)});
    // The file is <name>.albrivo in the work folder, and that path is returned to the caller.
    const QString file = path(name + QStringLiteral(".albrivo"));
    if (gallery::saveGalleryDocument(file, document))
        qWarning("the document could not be written");
    return file;
}

QAction *WindowGalleriesTest::fileAction(const char *text) const
{
    const auto actions = m_harness->control<QMenu>("FileMenu")->actions();
    for (QAction *action : actions) {
        if (action->text() == QString::fromUtf8(text))
            return action;
    }
    return nullptr;
}

QByteArray WindowGalleriesTest::bytesOf(const QString &file)
{
    QFile in(file);
    // A file that cannot be opened reads as an empty array rather than failing the test here.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void WindowGalleriesTest::newGalleryTakesATitleAndAFolderOfItsOwn_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folderName");
    // A plain title is used unchanged as the folder name.
    QTest::addRow("plain_title") << "Trip to Porto" << "Trip to Porto";
    // The colon and the slashes are dropped from the folder name, which leaves "2025 PortoLisbon".
    QTest::addRow("title_with_slashes_and_colon") << "2025: Porto/Lisbon" << "2025 PortoLisbon";
    // A title made only of dots falls back to the folder name "Gallery".
    QTest::addRow("title_of_dots_only") << "..." << "Gallery";
}

void WindowGalleriesTest::newGalleryTakesATitleAndAFolderOfItsOwn()
{
    QFETCH(QString, title);
    QFETCH(QString, folderName);
    // A row in the settings gallery before the new gallery is made. It must still be stored there
    // afterwards.
    m_harness->window->images().appendAll({{"/s/1.jpg", "settings row", ""}});
    const QString document = path(QStringLiteral("new.albrivo"));
    // The fakes answer the title prompt and then the save dialog, in that order.
    m_harness->prompt.answer = title;
    m_harness->files.saveAnswer = path(QStringLiteral("new")); // the suffix is added
    fileAction(app::kNewGallery)->trigger();

    // The prompt is shown exactly once, with the new-gallery question.
    QCOMPARE(m_harness->prompt.messages, QStringList{QString::fromUtf8(app::kNewGalleryPrompt)});
    // The save dialog is offered Documents/<folder name>.albrivo under the settings folder, which
    // is the documents folder the harness gives the window.
    QCOMPARE(m_harness->files.suggestions,
             QStringList{QDir(m_config->path()).filePath("Documents/" + folderName + ".albrivo")});
    QCOMPARE(field("Text1")->text(), title);
    // The output folder is Pictures/<folder name> with a trailing slash, shown in Text9.
    const QString folder = QDir(m_config->path()).filePath("Pictures/" + folderName) + "/";
    QCOMPARE(field("Text9")->text(), folder);
    QVERIFY(!QFileInfo::exists(folder)); // made by the build, not before
    // The new gallery starts with no rows of its own.
    QCOMPARE(m_harness->window->images().count(), 0);
    // The title bar shows the document's base name, "new", followed by an em dash and the program
    // name, not the gallery title.
    QCOMPARE(m_harness->window->windowTitle(), QStringLiteral("new \u2014 Albrivo"));
    // The document exists on disk as soon as the command finishes.
    QVERIFY(QFileInfo(document).isFile());
    // The gallery of the settings kept its row.
    QCOMPARE(imagelist::readImageList(m_harness->settings).size(), size_t(1));
}

void WindowGalleriesTest::twoDocumentsEditedInTurnNeverMix()
{
    // "a" has three rows and width 103; "b" has two rows and width 102.
    const QString a = writeDocument(QStringLiteral("a"), QStringLiteral("Gallery A"), 3);
    const QString b = writeDocument(QStringLiteral("b"), QStringLiteral("Gallery B"), 2);
    imagelist::ImageList &images = m_harness->window->images();
    QVERIFY(galleries().open(a));
    QCOMPARE(m_harness->window->windowTitle(), QStringLiteral("a \u2014 Albrivo"));
    QCOMPARE(field("Text6")->text(), QStringLiteral("103"));
    // These edits to "a" are made with no save call. Switching to "b" and back must keep them.
    field("Text1")->setText(QStringLiteral("Gallery A, edited"));
    images.append(QStringLiteral("/a/4.jpg"), QStringLiteral("a title 4"), {});

    // Opening "b" replaces the fields and rows entirely, so none of a's four rows or edited title
    // remain.
    QVERIFY(galleries().open(b));
    QCOMPARE(field("Text1")->text(), QStringLiteral("Gallery B"));
    QCOMPARE(images.count(), 2);
    // entryAt counts from 1, so this is b's first row. Rows read back from the file count from 0.
    QCOMPARE(images.entryAt(1).path, QStringLiteral("/b/1.jpg"));
    // An edit to b's width and first title. Neither must reach "a".
    field("Text6")->setText(QStringLiteral("222"));
    images.setTitle(1, QStringLiteral("B's first, edited"));

    // Back in "a", its own edits are there, and b's width of 222 did not reach it.
    QVERIFY(galleries().open(a));
    QCOMPARE(field("Text1")->text(), QStringLiteral("Gallery A, edited"));
    QCOMPARE(field("Text6")->text(), QStringLiteral("103"));
    QCOMPARE(images.count(), 4);
    QCOMPARE(images.entryAt(4).title, QStringLiteral("a title 4"));
    QCOMPARE(images.entryAt(2).caption, QStringLiteral("a caption 2\r\nline"));
    // Closing and destroying the harness ends the run. The files are read only after that.
    QVERIFY(m_harness->window->close());
    m_harness.reset();

    // What the files hold after the window is gone.
    gallery::DocumentReading readA = gallery::readGalleryDocument(a);
    gallery::DocumentReading readB = gallery::readGalleryDocument(b);
    // Each document holds exactly its own edits: "a" has four rows, and "b" has its new width and
    // edited first title.
    QCOMPARE(readA.document.options.at("Title"), QStringLiteral("Gallery A, edited"));
    QCOMPARE(readA.document.rows.size(), size_t(4));
    QCOMPARE(readB.document.options.at("Thumbnail Width"), QStringLiteral("222"));
    QCOMPARE(readA.document.options.at("Thumbnail Width"), QStringLiteral("103"));
    QCOMPARE(readB.document.rows.size(), size_t(2));
    QCOMPARE(readB.document.rows.at(0).title, QStringLiteral("B's first, edited"));
    QCOMPARE(readB.document.rows.at(1).path, QStringLiteral("/b/2.jpg"));
}

void WindowGalleriesTest::saveAsCopiesAndGoesOnInTheCopy()
{
    // Two rows go into the settings gallery: one with a two-line caption and one with empty texts.
    const std::vector<ImageEntry> rows{{"/s/1.jpg", "one", "first\r\nline"}, {"/s/2.jpg", "", ""}};
    m_harness->window->images().appendAll(rows);
    field("Text1")->setText(QStringLiteral("Kept in the settings"));
    const QString copy = path(QStringLiteral("copy.albrivo"));
    m_harness->files.saveAnswer = copy;
    // Save As writes the current gallery to the copy, and the copy becomes the open document.
    fileAction(app::kSaveGalleryAs)->trigger();
    QCOMPARE(m_harness->window->windowTitle(), QStringLiteral("copy \u2014 Albrivo"));
    // These changes after Save As go to the copy only.
    field("Text1")->setText(QStringLiteral("The copy"));
    m_harness->window->images().clear();
    QVERIFY(m_harness->window->close());
    m_harness.reset();

    // The copy holds the later title and no rows.
    const gallery::DocumentReading saved = gallery::readGalleryDocument(copy);
    QCOMPARE(saved.document.options.at("Title"), QStringLiteral("The copy"));
    QVERIFY(saved.document.rows.empty());
    // A new run shows the settings gallery as it was before Save As, with its title and both rows.
    m_harness = start();
    QCOMPARE(field("Text1")->text(), QStringLiteral("Kept in the settings"));
    QCOMPARE(m_harness->window->images().entries(), rows);
}

void WindowGalleriesTest::openRecentListsTheLastDocumentsNewestFirst()
{
    QStringList opened;
    // Each document is prepended when opened, so `opened` is newest first; after the loop it runs
    // g11, g10, ..., g0.
    for (int i = 0; i < 12; ++i) {
        opened.prepend(writeDocument(QStringLiteral("g%1").arg(i), QStringLiteral("G"), 1));
        QVERIFY(galleries().open(opened.first()));
    }
    // Reopening g8, the fourth newest, moves it to the front instead of listing it twice.
    QVERIFY(galleries().open(opened.at(3))); // comes first again, and only once
    // The expected order is g8, g11, g10, g9, g7, ..., g0. Only the first ten are kept, so g1 and
    // g0 drop out.
    opened.move(3, 0);
    QCOMPARE(galleries().recentGalleries(), opened.mid(0, 10));

    auto *recent = m_harness->control<QMenu>("OpenRecentMenu");
    // The menu's items are checked only after aboutToShow is emitted by hand, as opening the menu
    // would do.
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 10);
    // The third item is g10. Opening it gives the title "g10 — Albrivo" and the first row
    // "/g10/1.jpg".
    recent->actions().at(2)->trigger();
    QCOMPARE(m_harness->window->windowTitle(),
             QFileInfo(opened.at(2)).completeBaseName() + QStringLiteral(" \u2014 Albrivo"));
    QCOMPARE(m_harness->window->images().entryAt(1).path,
             "/" + QFileInfo(opened.at(2)).completeBaseName() + "/1.jpg");
}

void WindowGalleriesTest::galleryFolderReopensAfterItsDocumentWasDeleted()
{
    // A three-row document is read back so the record holds exactly its rows and options.
    const QString document = writeDocument(QStringLiteral("trip"), QStringLiteral("Trip"), 3);
    const gallery::DocumentReading written = gallery::readGalleryDocument(document);
    const QString folder = path(QStringLiteral("web/"));
    QVERIFY(QDir().mkpath(folder));
    // The record is saved into the gallery's output folder. The document itself is deleted after
    // that.
    gallery::GalleryRecord record;
    record.setGallery(gallery::RecordedGallery{document, written.document, {}, true});
    record.save(folder);
    QVERIFY(QFile::remove(document));

    // The fake open dialog answers with the folder's index.html, as if the user picked the built
    // gallery.
    m_harness->files.answer = QStringList{folder + "index.html"};
    fileAction(app::kOpenGallery)->trigger();
    // The rows and the title come from the record in the folder.
    QCOMPARE(m_harness->window->images().entries(), written.document.rows);
    QCOMPARE(field("Text1")->text(), QStringLiteral("Trip"));
    // Exactly one message is shown. It is the recreated text filled with the folder, then the
    // document path twice.
    QCOMPARE(m_harness->messages.shown.size(), size_t(1));
    QCOMPARE(m_harness->messages.shown.front().text,
             QString::fromUtf8(app::kGalleryRecreated).arg(folder, document, document));
    // Made again where it was, and the window goes on in it.
    QVERIFY(QFileInfo(document).isFile());
    QCOMPARE(m_harness->window->windowTitle(), QStringLiteral("trip \u2014 Albrivo"));
}

void WindowGalleriesTest::damagedDocumentIsReportedAndNeverWrittenOver()
{
    const QString document = writeDocument(QStringLiteral("hurt"), QStringLiteral("Hurt"), 2);
    QFile file(document);
    QVERIFY(file.open(QIODevice::Append));
    // A last line with no line end damages the file, while its first two rows stay readable.
    file.write("image\t/cut/off.jpg\tno line end");
    file.close();
    // These bytes are kept so the file can be compared after the run.
    const QByteArray damaged = bytesOf(document);
    QVERIFY(galleries().open(document));
    // The two intact rows still load, and one message naming the file reports the damage.
    QCOMPARE(m_harness->window->images().count(), 2);
    QCOMPARE(m_harness->messages.shown.size(), size_t(1));
    QVERIFY(m_harness->messages.shown.front().text.contains(document));
    // An edit and a clear follow. Closing must still leave the file byte for byte as it was.
    field("Text1")->setText(QStringLiteral("edited"));
    m_harness->window->images().clear();
    QVERIFY(m_harness->window->close());
    m_harness.reset();
    QCOMPARE(bytesOf(document), damaged);
}

void WindowGalleriesTest::settingsGalleryKeepsItsFilesWithoutADocument()
{
    // No document is opened in this run, so everything belongs to the settings gallery.
    field("Text1")->setText(QStringLiteral("Only the settings"));
    m_harness->window->images().appendAll({{"/s/1.jpg", "t", "c"}});
    QVERIFY(m_harness->window->close());
    m_harness.reset();
    const QByteArray options = bytesOf(QDir(m_config->path()).filePath("Albrivo.conf"));
    // No recent-documents entry is written, and the title sits in the settings file.
    QVERIFY(!options.contains("Recent"));
    QVERIFY(options.contains("Title=Only the settings"));
    // Beside the two settings files, the list's undo history and nothing else.
    QCOMPARE(QDir(m_config->path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"Albrivo-Images.conf", "Albrivo.conf", "Albrivo.conf-undo"}));
}

void WindowGalleriesTest::editAndHelpMenusRunTheirCommands()
{
    // Maps each direct action of the named menu by its text. value() gives null for a text that is
    // not there.
    const auto entries = [this](const char *menu) {
        QMap<QString, QAction *> byText;
        const auto actions = m_harness->control<QMenu>(menu)->actions();
        for (QAction *action : actions)
            byText[action->text()] = action;
        return byText;
    };
    imagelist::ImageList &images = m_harness->window->images();
    images.appendAll({{"/p/1.jpg", "one", "c1"}, {"/p/2.jpg", "two", "c2"}, {"/p/3.jpg", "", ""}});
    // "Clear All Titles" empties every title, so row 2 loses "two".
    entries("EditMenu").value("Clear All Titles")->trigger();
    QCOMPARE(images.entryAt(2).title, QString());
    // Undo names the step, as in the list's own menu, and takes it back.
    QAction *undo = entries("EditMenu").value("Undo \"Clear All Titles\"");
    // The undo action is looked up by its full text. If that text differs it is null, and the test
    // stops before triggering it.
    QVERIFY(undo);
    undo->trigger();
    QCOMPARE(images.entryAt(2).title, QStringLiteral("two"));
    // Select All selects positions 1 to 3, counted from 1.
    entries("EditMenu").value(QString::fromUtf8(app::kSelectAll))->trigger();
    QCOMPARE(images.selectedPositions(), (std::vector<int>{1, 2, 3}));

    // The shortcut list shows the platform's native text for New, a tab, then the command's name.
    entries("HelpMenu").value(QString::fromUtf8(app::kKeyboardShortcuts))->trigger();
    QVERIFY(m_harness->messages.shown.back().text.contains(
        QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText)
        + QStringLiteral("\tNew Gallery")));
    // About is a message box. Its text starts with the program name, and its details name each
    // image library checked below.
    entries("HelpMenu").value(QString::fromUtf8(app::kAbout))->trigger();
    const FakeMessageBoxes::Box &about = m_harness->messages.shown.back();
    QVERIFY(about.text.startsWith(QStringLiteral("Albrivo ")));
    for (const char *library : {"libjpeg", "libwebp ", "libheif ", "LIBTIFF", "lcms2 "})
        QVERIFY2(about.details.contains(QLatin1String(library)), library);
}

// QTEST_MAIN provides main and runs every slot. The moc include is needed because the Q_OBJECT
// class lives in this .cpp file.
QTEST_MAIN(WindowGalleriesTest)
#include "windowgalleries_test.moc"
