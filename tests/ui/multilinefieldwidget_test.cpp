// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

#include <QSignalSpy>
#include <QTest>

using app::MultiLineFieldWidget;

class MultiLineFieldWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void storedTextComesBackUntouched_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("lone_lf") << QStringLiteral("first\nsecond");
        QTest::addRow("lone_cr") << QStringLiteral("first\rsecond\r");
        QTest::addRow("cr_lf") << QStringLiteral("first\r\nsecond");
        QTest::addRow("mixed_breaks") << QStringLiteral("a\r\n\rb\n\r\nc");
        QTest::addRow("no_break_space") << QStringLiteral("100\u00a0km");
        QTest::addRow("line_separators") << QStringLiteral("a\u2028b\u2029c");
        QTest::addRow("long_line") << QString(MultiLineFieldWidget::kEditableLineLength + 1, 'x');
    }
    // Showing a stored value must not change it, and is no edit: nothing is written back.
    void storedTextComesBackUntouched()
    {
        QFETCH(QString, stored);
        MultiLineFieldWidget field;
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
        QSignalSpy edits(&field, &MultiLineFieldWidget::textChangedTo);
        field.show();
        field.setFocus();
        field.moveCursor(QTextCursor::End);
        QTest::keyClicks(&field, QStringLiteral(" 100\u00a0km"));
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClicks(&field, QStringLiteral("end"));
        const QString expected = QStringLiteral("start 100\u00a0km\r\nend");
        QCOMPARE(field.text(), expected);
        QVERIFY(!edits.isEmpty());
        QCOMPARE(edits.last().at(0).toString(), expected);
    }

    void huge_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("one_long_word") << QString(5'000'000, 'w');
        QString lines;
        while (lines.size() <= MultiLineFieldWidget::kEditableLength)
            lines += QStringLiteral("a short line of text\r\n");
        QTest::addRow("many_short_lines") << lines;
    }
    // Laying out such a text would freeze the window; it is shown cut short, cannot be
    // edited by accident, and its value stays as stored.
    void huge()
    {
        QFETCH(QString, stored);
        MultiLineFieldWidget field;
        QSignalSpy edits(&field, &MultiLineFieldWidget::textChangedTo);
        field.setText(stored);
        field.show();
        QVERIFY(field.isReadOnly());
        QVERIFY(field.toPlainText().size() < 10'000);
        QVERIFY(field.toPlainText().contains(QLocale().toString(stored.size())));
        QTest::keyClicks(&field, QStringLiteral("typed"));
        QCOMPARE(field.text(), stored);
        QCOMPARE(edits.count(), 0);

        field.setText(QStringLiteral("short again"));
        QVERIFY(!field.isReadOnly());
        QCOMPARE(field.toPlainText(), QStringLiteral("short again"));
    }
};

QTEST_MAIN(MultiLineFieldWidgetTest)
#include "multilinefieldwidget_test.moc"
