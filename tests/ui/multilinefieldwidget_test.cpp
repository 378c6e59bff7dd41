// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>

using app::MultiLineFieldWidget;

class MultiLineFieldWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is stored text that the field could change if it normalized breaks or spaces; the
    // last row is one character over the wrap length, so it has to be shown in more than one
    // piece.
    void storedTextComesBackUntouched_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("lone_lf") << QStringLiteral("first\nsecond");
        QTest::addRow("lone_cr") << QStringLiteral("first\rsecond\r");
        QTest::addRow("cr_lf") << QStringLiteral("first\r\nsecond");
        QTest::addRow("mixed_breaks") << QStringLiteral("a\r\n\rb\n\r\nc");
        QTest::addRow("no_break_space") << QStringLiteral("100\u00a0km");
        QTest::addRow("line_separators") << QStringLiteral("a\u2028b\u2029c");
        QTest::addRow("long_line") << QString(MultiLineFieldWidget::kWrapLineLength + 1, 'x');
    }
    // Showing a stored value must not change it, and is no edit: nothing is written back.
    void storedTextComesBackUntouched()
    {
        QFETCH(QString, stored);
        MultiLineFieldWidget field;
        // The spy is attached before setText, so any signal from setting or showing the text would
        // be counted.
        QSignalSpy edits(&field, &MultiLineFieldWidget::textChangedTo);
        field.setText(stored);
        field.show();
        QCOMPARE(field.text(), stored);
        QCOMPARE(edits.count(), 0);
    }

    void typedTextKeepsNoBreakSpacesAndStoresCrLf()
    {
        MultiLineFieldWidget field;
        field.setText(QStringLiteral("start"));
        // The spy is attached after setText, so only the typed edits are recorded.
        QSignalSpy edits(&field, &MultiLineFieldWidget::textChangedTo);
        field.show();
        field.setFocus();
        field.moveCursor(QTextCursor::End);
        QTest::keyClicks(&field, QStringLiteral(" 100\u00a0km"));
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClicks(&field, QStringLiteral("end"));
        // The typed Return is stored as CR LF, and the typed no-break space stays U+00A0 rather
        // than becoming a plain space.
        const QString expected = QStringLiteral("start 100\u00a0km\r\nend");
        QCOMPARE(field.text(), expected);
        QVERIFY(!edits.isEmpty());
        QCOMPARE(edits.last().at(0).toString(), expected);
    }

    void longTextStaysEditable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("one_long_word") << QString(200'000, 'w');
        QTest::addRow("long_line_after_short") << "short\r\n" + QString(20'000, 'w');
        QString lines;
        // The loop stops once the text passes two million characters: 90,910 lines of 22
        // characters give 2,000,020.
        while (lines.size() <= 2'000'000)
            lines += QStringLiteral("a short line of text\r\n");
        QTest::addRow("megabytes_of_short_lines") << lines;
    }
    // Shown whole, in pieces the editor lays out quickly, unchanged until edited; then
    // typing, select-all and delete work and are stored.
    void longTextStaysEditable()
    {
        QFETCH(QString, stored);
        MultiLineFieldWidget field;
        QSignalSpy edits(&field, &MultiLineFieldWidget::textChangedTo);
        field.setText(stored);
        field.show();
        QCOMPARE(field.text(), stored);
        QCOMPARE(edits.count(), 0);
        QVERIFY(!field.isReadOnly());
        // QTextBlock::length counts the block's separator, so each piece holds at most
        // kWrapLineLength - 1 characters of text.
        for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= MultiLineFieldWidget::kWrapLineLength);

        field.setFocus();
        field.moveCursor(QTextCursor::End);
        QTest::keyClicks(&field, QStringLiteral("!"));
        // Text typed at the end comes back with no piece break in it, even though the document
        // holds the line in pieces.
        QCOMPARE(field.text(), stored + QStringLiteral("!"));
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString());
        // The last signal carries the empty text, so clearing the field is written back like any
        // other edit.
        QCOMPARE(edits.last().at(0).toString(), QString());
    }

    // "top" and one line of 12,000 characters, shown as "top" at 0, pieces at 4, 1005, 2006
    // and so on: edits at and across the breaks between the pieces change the text as they would
    // in one line.
    void editsBesideTheBreaksOfALongLine_data()
    {
        // Each piece is 1000 characters plus a separator, so position p in piece k is line index p
        // - 4 - k; for example, 2016 in the piece that starts at 2006 is index 2010.
        QTest::addColumn<int>("from"); // the selection, in the document
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("removedFrom"); // what it takes out of the line
        QTest::addColumn<int>("removedTo");
        // Position 1005 is line index 1000, and the break before it is skipped, so Backspace
        // removes index 999.
        QTest::addRow("backspace_after_a_break") << 1005 << 1005 << int(Qt::Key_Backspace) << 999
                                                 << 1000;
        // Position 1004 is the separator after the first piece, which is line index 1000; Delete
        // removes that character and does not join the pieces.
        QTest::addRow("delete_before_a_break") << 1004 << 1004 << int(Qt::Key_Delete) << 1000
                                               << 1001;
        QTest::addRow("selection_across_both_breaks") << 994 << 2016 << int(Qt::Key_Delete)
                                                      << 990 << 2010;
    }
    void editsBesideTheBreaksOfALongLine()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, key);
        QFETCH(int, removedFrom);
        QFETCH(int, removedTo);
        QString line;
        for (int i = 0; i < 12'000; ++i)
            line += QChar(u'a' + i % 26);
        MultiLineFieldWidget field(nullptr);
        field.setText(QStringLiteral("top\r\n") + line);
        field.show();
        field.setFocus();
        QTextCursor cursor(field.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        field.setTextCursor(cursor);
        // Copying only makes sense for a real selection; the copied text must leave out the two
        // breaks, which is why it is two shorter than the 1022 selected positions.
        if (from != to) {
            field.copy();
            QCOMPARE(QGuiApplication::clipboard()->text(), line.mid(removedFrom, to - from - 2));
        }
        QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(field.text(),
                 QStringLiteral("top\r\n") + line.left(removedFrom) + line.mid(removedTo));
        // Return after the edit must store a real CR LF before the rest of the line, which shows
        // the piece breaks were never stored as line breaks.
        QTest::keyClick(&field, Qt::Key_Return);
        QVERIFY(field.text().contains(QStringLiteral("\r\n") + line.mid(removedTo)));
    }
};

// Creates the application object that the widgets and clipboard need, then runs each private slot
// as a test.
QTEST_MAIN(MultiLineFieldWidgetTest)
#include "multilinefieldwidget_test.moc"
