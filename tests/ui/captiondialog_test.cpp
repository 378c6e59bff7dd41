// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/captiondialog.h"
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "tests/fakes/fakemessageboxes.h"
#include "tests/fakes/recordingerrorsink.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QTimer>

using imagelist::CaptionDialog;
using imagelist::ImageEntry;
using imagelist::ImageList;

// Each private slot is a test. The list, message boxes and error sink are shared members that
// init() resets before every test function and every data row.
class CaptionDialogTest : public QObject
{
    Q_OBJECT

private:
    // Refilled by init() with two rows: row 1 with a title and a two-line caption, row 2 with
    // neither.
    ImageList m_list;
    // Records every box the dialog shows; its yes field is the answer it gives to a question, as
    // the Escape test uses it.
    FakeMessageBoxes m_boxes;
    // Handed to each dialog by pointer; the test of a vanished row reads its reports.
    RecordingErrorSink m_errors;

    // Positions are 1-based. The window is made active so that focus checks and simulated keys
    // reach the dialog; a failed wait only warns, and the test goes on.
    std::unique_ptr<CaptionDialog> open(int position)
    {
        auto dialog = std::make_unique<CaptionDialog>(m_list, position, m_boxes, &m_errors);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            qWarning("dialog not active");
        return dialog;
    }
    // Looks a descendant up by object name and type, giving null when none matches.
    template<typename T>
    static T *child(QDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }

private slots:
    void init()
    {
        m_list.clear();
        // The caption is stored with CR LF, which the dialog must show as one line break.
        m_list.append(QStringLiteral("/p/a.jpg"), QStringLiteral("Old"),
                      QStringLiteral("first\r\nsecond"));
        m_list.append(QStringLiteral("/p/b.jpg"));
        m_boxes.shown.clear();
        m_boxes.yes = false;
        m_errors.reports.clear();
    }

    // Object names are checked along with texts, because the other tests and the error reports
    // find controls and handlers by these names.
    void showsTheRowWithExactCaptionsAndNames()
    {
        auto dialog = open(1);
        QCOMPARE(dialog->objectName(), QStringLiteral("Form2"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Title and Caption"));
        QCOMPARE(child<QLabel>(*dialog, "Label1_0")->text(), QStringLiteral("Filename:"));
        QCOMPARE(child<QLabel>(*dialog, "Label1_3")->text(), QStringLiteral("Image Title:"));
        QCOMPARE(child<QLabel>(*dialog, "Label1_9")->text(), QStringLiteral("Caption:"));
        QCOMPARE(child<QPushButton>(*dialog, "PushButton2")->text(), QStringLiteral("Save"));
        QCOMPARE(child<QPushButton>(*dialog, "PushButton3")->text(), QStringLiteral("Cancel"));
        QCOMPARE(child<QLineEdit>(*dialog, "Text1")->text(), QStringLiteral("/p/a.jpg"));
        QCOMPARE(child<QLineEdit>(*dialog, "Text4")->text(), QStringLiteral("Old"));
        auto *caption = child<QPlainTextEdit>(*dialog, "Text10");
        // The stored "first\r\nsecond" turns into two blocks joined by a single newline, so no
        // stray CR is shown.
        QCOMPARE(caption->toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(caption->document()->blockCount(), 2);
        QCOMPARE(caption->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The cursor starts in the title field, not in the file name field at the top.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(*dialog, "Text4"));
    }

    // Only Save and Cancel are opened on a row with no Previous or Next expected here, so five
    // stops are collected.
    void tabOrderIsTitleCaptionFileNameSaveCancel()
    {
        auto dialog = open(1);
        QStringList order;
        QWidget *w = child<QWidget>(*dialog, "Text4");
        for (int i = 0; i < 5; ++i) {
            order << w->objectName();
            // nextInFocusChain also visits labels and containers, so the loop keeps stepping until
            // it reaches a widget that takes Tab focus.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(order, (QStringList{"Text4", "Text10", "Text1", "PushButton2", "PushButton3"}));
    }

    // Opens the blank row 2. Text typed into the read-only file name field must leave the stored
    // path alone.
    void saveKeepsBlanksAndStoresLineBreaksAsCrLf()
    {
        auto dialog = open(2);
        QTest::keyClicks(child<QWidget>(*dialog, "Text4"), QStringLiteral("  Title  "));
        auto *caption = child<QWidget>(*dialog, "Text10");
        QTest::keyClicks(caption, QStringLiteral("one"));
        QTest::keyClick(caption, Qt::Key_Return);
        QTest::keyClicks(caption, QStringLiteral("two"));
        QTest::keyClicks(child<QWidget>(*dialog, "Text1"), QStringLiteral("typed"));
        QTest::mouseClick(child<QWidget>(*dialog, "PushButton2"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(!dialog->isVisible());
        // The blanks around the title survive, and the Return typed in the caption is stored as CR
        // LF.
        QCOMPARE(m_list.entryAt(2), (ImageEntry{"/p/b.jpg", "  Title  ", "one\r\ntwo"}));
        // After a successful save the title field reads empty.
        QCOMPARE(child<QLineEdit>(*dialog, "Text4")->text(), QString());
        QVERIFY(m_boxes.shown.empty());
    }

    // Return inside the caption adds a line and leaves the dialog open; Return in the title
    // presses the default Save.
    void returnSavesFromTheTitleButBreaksLinesInTheCaption()
    {
        auto dialog = open(2);
        auto *caption = child<QWidget>(*dialog, "Text10");
        QTest::keyClicks(caption, QStringLiteral("one"));
        QTest::keyClick(caption, Qt::Key_Return);
        QTest::keyClicks(caption, QStringLiteral("two"));
        QVERIFY(dialog->isVisible());
        auto *title = child<QWidget>(*dialog, "Text4");
        QTest::keyClicks(title, QStringLiteral("Pond"));
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_list.entryAt(2), (ImageEntry{"/p/b.jpg", "Pond", "one\r\ntwo"}));
    }

    // With Cancel focused, Return presses Cancel and not the default Save, so "New" is never
    // stored.
    void returnOnAFocusedCancelCancels()
    {
        auto dialog = open(1);
        child<QLineEdit>(*dialog, "Text4")->setText(QStringLiteral("New"));
        auto *cancel = child<QWidget>(*dialog, "PushButton3");
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_list.entryAt(1).title, QStringLiteral("Old"));
    }

    // Only the title is required; a cleared caption is stored as an empty string.
    void emptyCaptionIsSaved()
    {
        auto dialog = open(1);
        child<QPlainTextEdit>(*dialog, "Text10")->clear();
        QTest::mouseClick(child<QWidget>(*dialog, "PushButton2"), Qt::LeftButton);
        QCOMPARE(m_list.entryAt(1), (ImageEntry{"/p/a.jpg", "Old", ""}));
    }

    // A title of spaces counts as blank. Save then shows one warning, keeps the dialog open,
    // leaves the spaces as typed and moves focus from Save back to the title.
    void blankTitleIsRefusedWithTheFocusBackInIt()
    {
        auto dialog = open(1);
        auto *title = child<QLineEdit>(*dialog, "Text4");
        title->setText(QStringLiteral("   "));
        child<QWidget>(*dialog, "PushButton2")->setFocus();
        QTest::mouseClick(child<QWidget>(*dialog, "PushButton2"), Qt::LeftButton);
        QCOMPARE(m_boxes.shown.size(), size_t(1));
        QCOMPARE(m_boxes.shown[0].kind, FakeMessageBoxes::Kind::Warning);
        QCOMPARE(m_boxes.shown[0].title, QStringLiteral("Albrivo"));
        QCOMPARE(m_boxes.shown[0].text, QStringLiteral("You must select first an image text."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(title->text(), QStringLiteral("   "));
        QCOMPARE(QApplication::focusWidget(), title);
        QCOMPARE(m_list.entryAt(1).title, QStringLiteral("Old"));
    }

    // Both rows must end with Rejected and the row untouched.
    void cancelAndCloseBoxLeaveTheRow_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::addRow("cancel_button") << false;
        QTest::addRow("close_box") << true;
    }
    void cancelAndCloseBoxLeaveTheRow()
    {
        QFETCH(bool, closeBox);
        auto dialog = open(1);
        child<QLineEdit>(*dialog, "Text4")->setText(QStringLiteral("New"));
        child<QPlainTextEdit>(*dialog, "Text10")->setPlainText(QStringLiteral("changed"));
        // close() takes the same path as the window's close box.
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(child<QWidget>(*dialog, "PushButton3"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(m_list.entryAt(1), (ImageEntry{"/p/a.jpg", "Old", "first\r\nsecond"}));
    }

    // The row is removed while the dialog still shows it. Save then yields exactly two reports,
    // from statements 3 and 4 of the Save handler, and the dialog still closes.
    void saveOfARowThatIsGoneIsReported()
    {
        auto dialog = open(2);
        child<QLineEdit>(*dialog, "Text4")->setText(QStringLiteral("T"));
        m_list.removeAt(2);
        QTest::mouseClick(child<QWidget>(*dialog, "PushButton2"), Qt::LeftButton);
        QCOMPARE(m_errors.reports.size(), size_t(2));
        QCOMPARE(m_errors.reports[0].where.form, QStringLiteral("Form2"));
        QCOMPARE(m_errors.reports[0].where.handler, QStringLiteral("PushButton2_Click"));
        QCOMPARE(m_errors.reports[0].where.statement, 3);
        QCOMPARE(m_errors.reports[1].where.statement, 4);
        QVERIFY(!dialog->isVisible()); // the handler went on to close
    }

    // A selected value of 0 means nothing is selected, and then row 1 is edited.
    void editButtonOpensTheSelectedOrFirstRow_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("shownPath");
        QTest::addRow("no_selection_opens_first") << 0 << QStringLiteral("/p/a.jpg");
        QTest::addRow("selected_second") << 2 << QStringLiteral("/p/b.jpg");
    }
    // editSelectedRow runs the dialog modally and returns only when it closes. The zero timer
    // fires inside that modal loop, records the shown path, types a title and presses Save.
    void editButtonOpensTheSelectedOrFirstRow()
    {
        QFETCH(int, selected);
        QFETCH(QString, shownPath);
        if (selected)
            m_list.select(selected);
        QString seen;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The guard keeps the lambda from using a null dialog when no modal window is active
            // at that moment.
            if (!dialog)
                return;
            seen = child<QLineEdit>(*dialog, "Text1")->text();
            child<QLineEdit>(*dialog, "Text4")->setText(QStringLiteral("Edited"));
            QTest::mouseClick(child<QWidget>(*dialog, "PushButton2"), Qt::LeftButton);
        });
        CaptionDialog::editSelectedRow(m_list, m_boxes, &m_errors, nullptr);
        QCOMPARE(seen, shownPath);
        // The row that should carry the new title: the selected one, or row 1.
        QCOMPARE(m_list.entryAt(selected ? selected : 1).title, QStringLiteral("Edited"));
    }

    // Typing into the focused file name field must not change the shown path.
    void fileNameFieldIsReadOnly()
    {
        auto dialog = open(1);
        auto *path = child<QLineEdit>(*dialog, "Text1");
        QVERIFY(path->isReadOnly());
        path->setFocus();
        QTest::keyClicks(path, QStringLiteral("typed"));
        QCOMPARE(path->text(), QStringLiteral("/p/a.jpg"));
    }

    // Rows 1 to 3 (a.jpg has "Old", b.jpg and c.jpg no title): each row edited and left
    // with Previous or Next is one undo step; rows left unchanged are passed by, also
    // with a blank title.
    void previousAndNextStoreEachEditedRowAndMoveOn()
    {
        m_list.append(QStringLiteral("/p/c.jpg"));
        // Made before any edit, the history records each stored row as one undo step.
        imagelist::ListHistory history(m_list);
        auto dialog = open(1);
        auto *title = child<QLineEdit>(*dialog, "Text4");
        auto *caption = child<QPlainTextEdit>(*dialog, "Text10");
        auto *previous = child<QPushButton>(*dialog, "PushButton4");
        auto *next = child<QPushButton>(*dialog, "PushButton5");
        QCOMPARE(previous->text(), QStringLiteral("< Previous"));
        QCOMPARE(next->text(), QStringLiteral("Next >"));
        // Previous starts disabled on row 1, the first stop.
        QVERIFY(!previous->isEnabled());

        title->setText(QStringLiteral("One"));
        // Next stores row 1's new title, then selects row 2 in the list, shows it with an empty
        // title and puts focus back in the title field.
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(dialog->position(), 2);
        QCOMPARE(m_list.selectedPosition(), 2);
        QCOMPARE(child<QLineEdit>(*dialog, "Text1")->text(), QStringLiteral("/p/b.jpg"));
        QCOMPARE(title->text(), QString());
        QCOMPARE(QApplication::focusWidget(), title);
        QTest::mouseClick(next, Qt::LeftButton); // unchanged, blank title: no warning
        QCOMPARE(dialog->position(), 3);
        // Row 3 is the last stop, so Next is disabled there.
        QVERIFY(!next->isEnabled());
        QVERIFY(m_boxes.shown.empty());

        caption->setPlainText(QStringLiteral("only a caption"));
        QTest::mouseClick(previous, Qt::LeftButton); // edited with a blank title: refused
        QCOMPARE(m_boxes.shown.size(), size_t(1));
        // The refused step leaves the dialog on row 3.
        QCOMPARE(dialog->position(), 3);
        title->setText(QStringLiteral("Three"));
        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(dialog->position(), 2);
        title->setText(QStringLiteral("Two"));
        // Save stores row 2 as a third step and closes the dialog.
        QTest::mouseClick(child<QWidget>(*dialog, "PushButton2"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());

        QCOMPARE(m_list.entryAt(1), (ImageEntry{"/p/a.jpg", "One", "first\r\nsecond"}));
        QCOMPARE(m_list.entryAt(2), (ImageEntry{"/p/b.jpg", "Two", ""}));
        QCOMPARE(m_list.entryAt(3), (ImageEntry{"/p/c.jpg", "Three", "only a caption"}));
        // Steps were stored for rows 1, 3 and 2 in that order; the top step is row 2's, named
        // after its file.
        QCOMPARE(history.stack().count(), 3);
        QCOMPARE(history.stack().undoText(), QStringLiteral("Edit b.jpg"));
        // Two undos take back row 2's save and then row 3's step, leaving row 1's edit.
        history.undo();
        history.undo();
        QCOMPARE(m_list.entryAt(3), (ImageEntry{"/p/c.jpg", "", ""}));
        QCOMPARE(m_list.entryAt(2).title, QString());
        QCOMPARE(m_list.entryAt(1).title, QStringLiteral("One"));
    }

    // Row 2 is not selected, so Next from row 1 jumps straight to row 3. Since row 3 is the last
    // selected row, Next turns off; the selection stays {1, 3} and the current row moves to 3.
    void severalSelectedRowsAreTheOnlyStops()
    {
        m_list.append(QStringLiteral("/p/c.jpg"));
        m_list.setSelection({{1, 3}, 1});
        auto dialog = open(1);
        auto *next = child<QPushButton>(*dialog, "PushButton5");
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(dialog->position(), 3);
        QVERIFY(!next->isEnabled());
        QVERIFY(child<QPushButton>(*dialog, "PushButton4")->isEnabled());
        QCOMPARE(m_list.selectedPositions(), (std::vector<int>{1, 3}));
        QCOMPARE(m_list.selectedPosition(), 3);
    }

    // Keys from inside the caption, where PageUp and PageDown would otherwise scroll; rows
    // 1 to 3, starting on row 2 with its title typed.
    void stepKeysPressPreviousAndNext_data()
    {
        // Keys and modifiers are carried as ints so that QFETCH can read them.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("landed");
        QTest::addRow("page_up") << int(Qt::Key_PageUp) << 0 << 2 << 1;
        QTest::addRow("page_down") << int(Qt::Key_PageDown) << 0 << 2 << 3;
        QTest::addRow("alt_left") << int(Qt::Key_Left) << int(Qt::AltModifier) << 2 << 1;
        QTest::addRow("alt_right") << int(Qt::Key_Right) << int(Qt::AltModifier) << 2 << 3;
        // On the first or last row a step key does nothing, and the position stays where it
        // started.
        QTest::addRow("page_up_on_first_stays") << int(Qt::Key_PageUp) << 0 << 1 << 1;
        QTest::addRow("page_down_on_last_stays") << int(Qt::Key_PageDown) << 0 << 3 << 3;
    }
    void stepKeysPressPreviousAndNext()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, start);
        QFETCH(int, landed);
        m_list.append(QStringLiteral("/p/c.jpg"));
        auto dialog = open(start);
        child<QLineEdit>(*dialog, "Text4")->setText(QStringLiteral("Typed"));
        auto *caption = child<QWidget>(*dialog, "Text10");
        // Focus goes to the caption, where these keys would otherwise move its text.
        caption->setFocus();
        QTest::keyClick(caption, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialog->position(), landed);
        QVERIFY(dialog->isVisible());
        // Stepping stores the typed title as the buttons do; staying put stores nothing.
        QCOMPARE(m_list.entryAt(start).title == QStringLiteral("Typed"), landed != start);
    }

    // Each row types a title over "Old", then presses Escape in the caption.
    void escapeAsksOnlyWhenSomethingWasTyped_data()
    {
        QTest::addColumn<QString>("title"); // typed over "Old"
        QTest::addColumn<bool>("discard");  // the answer
        QTest::addColumn<bool>("closed");
        // An untouched title closes the dialog without a question; a changed one asks, and the
        // answer decides whether the dialog closes.
        QTest::addRow("unchanged_closes_unasked") << "Old" << false << true;
        QTest::addRow("typed_discard") << "New" << true << true;
        QTest::addRow("typed_keep") << "New" << false << false;
    }
    void escapeAsksOnlyWhenSomethingWasTyped()
    {
        QFETCH(QString, title);
        QFETCH(bool, discard);
        QFETCH(bool, closed);
        // The fake's answer: true discards the changes and closes.
        m_boxes.yes = discard;
        auto dialog = open(1);
        child<QLineEdit>(*dialog, "Text4")->setText(title);
        QTest::keyClick(child<QWidget>(*dialog, "Text10"), Qt::Key_Escape);
        QCOMPARE(dialog->isVisible(), !closed);
        // Escape never stores anything, whatever the answer.
        QCOMPARE(m_list.entryAt(1), (ImageEntry{"/p/a.jpg", "Old", "first\r\nsecond"}));
        // The bool becomes 0 or 1: one question only when the title was changed.
        QCOMPARE(m_boxes.shown.size(), size_t(title != QStringLiteral("Old")));
        for (const FakeMessageBoxes::Box &box : m_boxes.shown)
            QCOMPARE(box.text, QStringLiteral("Discard changes to the title and caption?"));
    }

    // 1200x300 shows as 240x60, keeping its 4:1 shape; a picture already smaller is not enlarged;
    // an empty size means a broken file.
    void previewShowsThePictureOrANote_data()
    {
        QTest::addColumn<QSize>("picture"); // empty: a file that is no picture
        QTest::addColumn<QSize>("shown");
        QTest::addRow("large_is_scaled_to_fit") << QSize(1200, 300) << QSize(240, 60);
        QTest::addRow("small_is_not_enlarged") << QSize(40, 30) << QSize(40, 30);
        QTest::addRow("broken_shows_a_note") << QSize() << QSize();
    }
    void previewShowsThePictureOrANote()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        // Plain text under a .png name, so decoding fails and the note appears.
        if (picture.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        } else {
            QImage image(picture, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QVERIFY(image.save(path));
        }
        // Row 1 now points at the file just written.
        m_list.setEntry(1, {path, QStringLiteral("T"), {}});
        auto dialog = open(1);
        auto *preview = child<QLabel>(*dialog, "Preview");
        QVERIFY(preview);
        if (shown.isEmpty()) {
            // QTRY_ polls until the check passes or times out, because the preview appears some
            // time after the dialog opens.
            QTRY_VERIFY(preview->text().startsWith(QStringLiteral("No preview: ")));
            QVERIFY(preview->pixmap().isNull());
        } else {
            QTRY_VERIFY(!preview->pixmap().isNull());
            QCOMPARE(preview->pixmap().size(), shown);
        }
    }

    // The dialog goes while its preview is still being read: the late result lands nowhere.
    void closingWhileThePreviewLoadsIsSafe()
    {
        // A large picture takes long enough to decode that each dialog is gone before its preview
        // is ready.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.png"));
        QImage image(3000, 2000, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(path));
        m_list.setEntry(1, {path, QStringLiteral("T"), {}});
        // Three dialogs are shown and destroyed at once, each leaving a load behind.
        for (int i = 0; i < 3; ++i) {
            auto dialog = std::make_unique<CaptionDialog>(m_list, 1, m_boxes, &m_errors);
            dialog->show();
            dialog.reset();
        }
        // Waits up to 10 seconds for every queued load to finish. processEvents then delivers any
        // late results, which must raise no error report.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::processEvents();
        QVERIFY(m_errors.reports.empty());
    }

    // With no rows, the edit command opens no modal dialog, and rowToEdit returns 0, meaning no
    // row.
    void editButtonOnAnEmptyListOpensNothing()
    {
        m_list.clear();
        CaptionDialog::editSelectedRow(m_list, m_boxes, &m_errors, nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(CaptionDialog::rowToEdit(m_list), 0);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the .moc include is needed
// because Q_OBJECT sits in this .cpp.
QTEST_MAIN(CaptionDialogTest)
#include "captiondialog_test.moc"
