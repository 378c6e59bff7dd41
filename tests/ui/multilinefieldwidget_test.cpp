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
        QTest::addRow("long_line") << QString(MultiLineFieldWidget::kWrapLineLength + 1, 'x');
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

    void longTextStaysEditable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("wraps");
        QTest::addRow("one_long_word") << QString(200'000, 'w') << false;
        QTest::addRow("long_line_after_short") << "short\r\n" + QString(20'000, 'w') << false;
        QString lines;
        while (lines.size() <= 2'000'000)
            lines += QStringLiteral("a short line of text\r\n");
        QTest::addRow("megabytes_of_short_lines") << lines << true;
    }
    // Shown whole (unwrapped where a line is too long to wrap quickly), unchanged until
    // edited; then typing, select-all and delete work and are stored.
    void longTextStaysEditable()
    {
        QFETCH(QString, stored);
        QFETCH(bool, wraps);
        MultiLineFieldWidget field;
        QSignalSpy edits(&field, &MultiLineFieldWidget::textChangedTo);
        field.setText(stored);
        field.show();
        QCOMPARE(field.text(), stored);
        QCOMPARE(edits.count(), 0);
        QVERIFY(!field.isReadOnly());
        QCOMPARE(field.lineWrapMode() == MultiLineFieldWidget::WidgetWidth, wraps);

        field.setFocus();
        field.moveCursor(QTextCursor::End);
        QTest::keyClicks(&field, QStringLiteral("!"));
        QCOMPARE(field.text(), stored + QStringLiteral("!"));
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString());
        QCOMPARE(edits.last().at(0).toString(), QString());
        QCOMPARE(field.lineWrapMode(), MultiLineFieldWidget::WidgetWidth);
    }
};

QTEST_MAIN(MultiLineFieldWidgetTest)
#include "multilinefieldwidget_test.moc"
