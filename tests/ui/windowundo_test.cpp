// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowharness.h"

#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/storedimagelist.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using imagelist::ImageEntry;

// Undo and redo as a user meets them in the window: the keys, the list's menu, the status
// line under the list, and the list the autosave stores afterwards.
class WindowUndoTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs on a fresh settings folder, with the window started and made active.
    void init();
    void cleanup();

    // The three ways a user can remove a row, run in turn against the same checks.
    void removedRowComesBackWithItsTextsAndPlace_data();
    void removedRowComesBackWithItsTextsAndPlace();
    void clearOfAThousandRowsUndoesAndIsStored();
    void clearUndoneAfterARestart();
    void redoKeysRedo_data();
    void redoKeysRedo();
    void menuNamesTheStepsAndUndoes();
    void sortMenuSortsAndTheUndoKeyPutsTheListBack();
    void dragStartedBelowTheLastRowMovesNothing();
    void textFieldKeepsItsOwnUndo();
    void undoButtonUndoesTheListStepWhileTyping();

private:
    // Uses startActive, because keys reach the window's shortcuts and focus checks only when the
    // window is active.
    std::unique_ptr<WindowHarness> start();
    // Appends all rows in one call. Row i has path /p/i.jpg, title ti, and a two-line caption ci
    // split by CRLF.
    void fill(int rows);
    QTreeView *list() const { return m_harness->control<QTreeView>("ListView1"); }
    // Positions count from 1 and model rows from 0, so position 3 is model row 2. The point is in
    // viewport coordinates.
    QPoint rowCenter(int position) const
    {
        return list()->visualRect(m_harness->window->images().index(position - 1, 0)).center();
    }
    // The status text under the list that names the last list step and the undo key.
    QString notice() const { return m_harness->control<QLabel>("UndoNotice")->text(); }
    // The texts of the list's menu, opened with a right click on the row; `pick` is then
    // triggered (none when empty).
    QStringList openMenu(int position, const QString &pick);

    // The settings folder. The harness keeps the settings and the undo history file here, so they
    // outlive each run.
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<WindowHarness> m_harness;
};

void WindowUndoTest::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    // Points the standard config location at the temporary folder for this test only.
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
    m_harness = start();
}

void WindowUndoTest::cleanup()
{
    // The harness goes first, while the folders it writes into still exist.
    m_harness.reset();
    m_program.reset();
    m_config.reset();
}

std::unique_ptr<WindowHarness> WindowUndoTest::start()
{
    auto harness = std::make_unique<WindowHarness>(m_config->path(), m_program->path());
    harness->startActive();
    return harness;
}

void WindowUndoTest::fill(int rows)
{
    std::vector<ImageEntry> entries;
    // For example, row 2 is "/p/2.jpg", "t2", "c2\r\nline".
    for (int i = 1; i <= rows; ++i)
        entries.push_back({QStringLiteral("/p/%1.jpg").arg(i), QStringLiteral("t%1").arg(i),
                           QStringLiteral("c%1\r\nline").arg(i)});
    m_harness->window->images().appendAll(entries);
}

QStringList WindowUndoTest::openMenu(int position, const QString &pick)
{
    QStringList texts;
    // The timer is queued before the menu opens and is expected to fire while the menu is showing,
    // before sendEvent returns; `texts` is captured by reference. With no popup open, the lambda
    // returns and the list stays empty.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        const auto actions = menu->actions();
        for (QAction *action : actions) {
            // Separators are skipped, so the list holds only commands.
            if (action->isSeparator())
                continue;
            // A disabled item gets " (off)" added, e.g. "Undo (off)" while nothing can be undone.
            texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
            if (action->text() == pick)
                chosen = action;
        }
        // The menu is closed before the chosen action runs.
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    // A left click selects the row first, so the menu acts on that row.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(position));
    // The menu event is placed at the row's centre, with the global position mapped from the
    // viewport.
    QContextMenuEvent event(QContextMenuEvent::Mouse, rowCenter(position),
                            list()->viewport()->mapToGlobal(rowCenter(position)));
    QApplication::sendEvent(list()->viewport(), &event);
    // A desktop hands the activation back to the window when a menu closes; the
    // offscreen platform leaves no window active, and keys would reach no shortcut.
    QApplication::setActiveWindow(m_harness->window.get());
    return texts;
}

void WindowUndoTest::removedRowComesBackWithItsTextsAndPlace_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("double_click") << QStringLiteral("double_click");
    QTest::addRow("delete_key") << QStringLiteral("delete_key");
    QTest::addRow("menu_remove") << QStringLiteral("menu_remove");
}

void WindowUndoTest::removedRowComesBackWithItsTextsAndPlace()
{
    QFETCH(QString, how);
    fill(5);
    imagelist::ImageList &images = m_harness->window->images();
    const std::vector<ImageEntry> before = images.entries();
    if (how == u"double_click") {
        // A click selects row 3, and the double click on it then removes it.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(3));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(3));
    } else if (how == u"delete_key") {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(3));
        QTest::keyClick(list(), Qt::Key_Delete);
    } else {
        // Removes row 3 through the list's menu.
        openMenu(3, QStringLiteral("Remove"));
    }
    // Row 3 is gone: four rows are left, and /p/4.jpg has moved up to position 3.
    QCOMPARE(images.count(), 4);
    QCOMPARE(images.entryAt(3).path, QStringLiteral("/p/4.jpg"));
    const QString undoKey = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    // The notice names the removed file's name and the platform's undo key, e.g. "Removed 3.jpg —
    // Ctrl+Z to undo" where undo is Ctrl+Z.
    QCOMPARE(notice(), QStringLiteral("Removed 3.jpg \u2014 %1 to undo").arg(undoKey));

    // Undo puts the row back with its texts at position 3, selects it again and empties the
    // notice.
    QTest::keySequence(list(), QKeySequence::Undo);
    QCOMPARE(images.entries(), before);
    QCOMPARE(images.selectedPosition(), 3);
    QCOMPARE(notice(), QString());
}

void WindowUndoTest::clearOfAThousandRowsUndoesAndIsStored()
{
    // A thousand rows make the clear one large step.
    fill(1000);
    imagelist::ImageList &images = m_harness->window->images();
    const std::vector<ImageEntry> before = images.entries();
    // Reads what the autosave stored in the settings, which is separate from the rows the window
    // shows.
    const auto stored = [this] { return imagelist::readImageList(m_harness->settings); };
    // PushButton6 clears the list, as the notice it leaves shows.
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton6"), Qt::LeftButton);
    QCOMPARE(images.count(), 0);
    QVERIFY(notice().startsWith(QStringLiteral("Cleared 1000 row(s) \u2014 ")));
    // The stored list changes later than the shown one, so it is polled for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(stored().empty(), 5000);

    // Undo is sent to the window rather than the list.
    QTest::keySequence(m_harness->window.get(), QKeySequence::Undo);
    QCOMPARE(images.entries(), before);
    // The autosave then stores the restored rows too.
    QTRY_COMPARE_WITH_TIMEOUT(stored(), before, 5000);
    // The next run starts with what the undo brought back.
    QVERIFY(m_harness->window->close());
    m_harness.reset();
    m_harness = start();
    QCOMPARE(m_harness->window->images().entries(), before);
}

// The undo history outlives the run, since the harness keeps it in a file beside the settings.
void WindowUndoTest::clearUndoneAfterARestart()
{
    fill(3);
    const std::vector<ImageEntry> before = m_harness->window->images().entries();
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton6"), Qt::LeftButton);
    // A clear, then a close, so the next run starts with no rows.
    QVERIFY(m_harness->window->close());
    m_harness.reset();
    m_harness = start();
    imagelist::ImageList &images = m_harness->window->images();
    QCOMPARE(images.count(), 0);
    // Undo in the new run still reverses the clear made in the last one.
    QTest::keySequence(m_harness->window.get(), QKeySequence::Undo);
    QCOMPARE(images.entries(), before);
    // The step undone stays the one to redo across the next restart too.
    QVERIFY(m_harness->window->close());
    m_harness.reset();
    m_harness = start();
    QCOMPARE(m_harness->window->images().entries(), before);
    // After another restart, redo clears the list again.
    QTest::keySequence(m_harness->window.get(), QKeySequence::Redo);
    QCOMPARE(m_harness->window->images().count(), 0);
}

void WindowUndoTest::redoKeysRedo_data()
{
    // The platform's redo key and two other common redo keys, each of which must redo.
    QTest::addColumn<QKeySequence>("keys");
    QTest::addRow("platform_redo") << QKeySequence(QKeySequence::Redo);
    QTest::addRow("ctrl_shift_z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::addRow("ctrl_y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
}

void WindowUndoTest::redoKeysRedo()
{
    QFETCH(QKeySequence, keys);
    fill(4);
    imagelist::ImageList &images = m_harness->window->images();
    // Selects position 2 before the two buttons act.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCenter(2));
    // Two list steps, from PushButton11 and then PushButton7. `after` is the list they leave.
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton11"), Qt::LeftButton);
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton7"), Qt::LeftButton);
    const std::vector<ImageEntry> after = images.entries();
    // Two undos bring /p/2.jpg back to position 2.
    QTest::keySequence(list(), QKeySequence::Undo);
    QTest::keySequence(list(), QKeySequence::Undo);
    QCOMPARE(images.entryAt(2).path, QStringLiteral("/p/2.jpg"));
    // Redoing both steps restores `after` and leaves position 3 selected.
    QTest::keySequence(list(), keys);
    QTest::keySequence(list(), keys);
    QCOMPARE(images.entries(), after);
    QCOMPARE(images.selectedPosition(), 3);
}

void WindowUndoTest::menuNamesTheStepsAndUndoes()
{
    fill(3);
    // Before any step, Undo and Redo are listed but disabled.
    QCOMPARE(openMenu(1, {}), (QStringList{QStringLiteral("Edit title and caption\u2026"),
                                          "Remove", "Read Titles and Captions from Photos",
                                          "Undo (off)", "Redo (off)", "Sort"}));
    // PushButton8 clears the captions. The menu then offers to undo "Clear All Captions", and that
    // item is picked.
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton8"), Qt::LeftButton);
    QCOMPARE(openMenu(2, QStringLiteral("Undo \"Clear All Captions\"")),
             (QStringList{QStringLiteral("Edit title and caption\u2026"), "Remove",
                          "Read Titles and Captions from Photos", "Undo \"Clear All Captions\"",
                          "Redo (off)", "Sort"}));
    // Row 2's caption is back, CRLF included.
    QCOMPARE(m_harness->window->images().entryAt(2).caption, QStringLiteral("c2\r\nline"));
    // The fifth item now offers to redo the same step.
    QCOMPARE(openMenu(2, {}).at(4), QStringLiteral("Redo \"Clear All Captions\""));
}

void WindowUndoTest::sortMenuSortsAndTheUndoKeyPutsTheListBack()
{
    std::vector<ImageEntry> entries;
    // The file names differ in case and in their number of digits.
    for (const char *name : {"IMG_2.jpg", "img_10.jpg", "IMG_1.jpg"})
        entries.push_back({QStringLiteral("/p/") + QLatin1String(name), {}, {}});
    m_harness->window->images().appendAll(entries);
    const auto paths = [this] {
        QStringList out;
        for (const ImageEntry &row : m_harness->window->images().entries())
            out << row.path;
        return out;
    };
    QMenu *sort = nullptr;
    // Sort is a submenu among the list's own actions.
    const auto actions = list()->actions();
    for (QAction *action : actions) {
        if (action->text() == QStringLiteral("Sort"))
            sort = action->menu();
    }
    QVERIFY(sort);
    QStringList texts;
    QAction *zToA = nullptr;
    const auto orders = sort->actions();
    for (QAction *action : orders) {
        texts << action->text();
        if (action->text() == QStringLiteral("File Name (Z to A)"))
            zToA = action;
    }
    // Exactly four orders are offered, in this order.
    QCOMPARE(texts, (QStringList{"Date Taken", "Date Taken (Newest First)", "File Name",
                                 "File Name (Z to A)"}));
    zToA->trigger();
    // Z to A ignores case and compares the numbers by value, giving 10, 2, 1.
    QCOMPARE(paths(), (QStringList{"/p/img_10.jpg", "/p/IMG_2.jpg", "/p/IMG_1.jpg"}));
    // The notice names the order that was used and the undo key.
    QCOMPARE(notice(), QStringLiteral("Sorted by File Name (Z to A) \u2014 %1 to undo")
                           .arg(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    // Ctrl+Z sent as a plain key press reaches the same undo and puts the first order back.
    QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(paths(), (QStringList{"/p/IMG_2.jpg", "/p/img_10.jpg", "/p/IMG_1.jpg"}));
}

void WindowUndoTest::dragStartedBelowTheLastRowMovesNothing()
{
    fill(3);
    imagelist::ImageList &images = m_harness->window->images();
    const std::vector<ImageEntry> before = images.entries();
    QWidget *viewport = list()->viewport();
    // A row clicked and released first: the row a drag would have carried.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCenter(3));
    // A point three row heights below row 3's centre: inside the viewport but on no row.
    const QPoint below(rowCenter(3).x(), rowCenter(3).y() + 3 * list()->visualRect(
                                              images.index(2, 0)).height());
    QVERIFY(viewport->rect().contains(below));
    QVERIFY(!list()->indexAt(below).isValid());
    // The press starts there, drags up over every row, and releases on row 1.
    QTest::mousePress(viewport, Qt::LeftButton, {}, below);
    for (int row : {3, 2, 1})
        QTest::mouseMove(viewport, rowCenter(row));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCenter(1));
    // The rows are unchanged, and no step was recorded in the history.
    QCOMPARE(images.entries(), before);
    QVERIFY(!m_harness->window->history().stack().canUndo());
}

void WindowUndoTest::textFieldKeepsItsOwnUndo()
{
    fill(2);
    imagelist::ImageList &images = m_harness->window->images();
    images.select(1);
    // PushButton6 clears both rows, which is a list step.
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton6"), Qt::LeftButton);
    QWidget *title = m_harness->control("Text1");
    title->setFocus();
    // Typing in the title field gives that field its own undo.
    QTest::keyClicks(title, QStringLiteral("Trip"));
    QTest::keySequence(title, QKeySequence::Undo);
    QCOMPARE(images.count(), 0); // Ctrl+Z in a field undoes the typing, not the clear
    // Undo given to the list reaches the clear and brings back both rows.
    QTest::keySequence(list(), QKeySequence::Undo);
    QCOMPARE(images.count(), 2);
}

void WindowUndoTest::undoButtonUndoesTheListStepWhileTyping()
{
    fill(2);
    // The UndoListStep button shows only while a list step is there to undo.
    auto *undo = m_harness->control<QPushButton>("UndoListStep");
    QVERIFY(!undo->isVisible()); // nothing to say yet
    QTest::mouseClick(m_harness->control<QPushButton>("PushButton6"), Qt::LeftButton);
    QVERIFY(undo->isVisible());
    auto *title = m_harness->control<QLineEdit>("Text1");
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Trip"));
    // The click undoes the clear while focus stays in the title field. The button then hides
    // again.
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(m_harness->window->images().count(), 2);
    QCOMPARE(title->text(), QStringLiteral("Trip")); // the typing stays
    QVERIFY(title->hasFocus());
    QVERIFY(!undo->isVisible());
}

// QTEST_MAIN provides main. The moc include is needed for the Q_OBJECT class in this .cpp file.
QTEST_MAIN(WindowUndoTest)
#include "windowundo_test.moc"
