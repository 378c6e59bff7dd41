// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formhelperswidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The button face is an unlikely colour, so a widget can only show it by having taken it from the
// palette.
const QColor kDesignWhite(255, 255, 255);
const QColor kButtonFace(1, 2, 3);

// Reads the colour of the widget's own background role: the role paintWhite sets and applySkin is
// checked against.
QColor background(const QWidget &widget)
{
    return widget.palette().color(widget.backgroundRole());
}

void paintWhite(QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), kDesignWhite);
    widget.setPalette(palette);
}

} // namespace

class FormHelpersWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    // The application palette has kButtonFace as its button colour and kDesignWhite as its window
    // colour. A skinned widget is expected to end up with that button colour.
    void initTestCase() { QApplication::setPalette(QPalette(QColor(kButtonFace), kDesignWhite)); }

    void centerForm_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fixed");
        // The last two rows are larger than the test screens and differ only in whether the size
        // is fixed.
        QTest::addRow("small_window") << QSize(300, 200) << true;
        QTest::addRow("odd_sizes") << QSize(301, 199) << true;
        QTest::addRow("larger_than_screen_is_cut_to_it") << QSize(4000, 3000) << false;
        QTest::addRow("larger_and_fixed_keeps_its_title_bar_on_screen")
            << QSize(4000, 3000) << true;
    }
    void centerForm()
    {
        QFETCH(QSize, size);
        QFETCH(bool, fixed);
        QWidget window;
        if (fixed)
            window.setFixedSize(size);
        else
            window.resize(size);
        // Starting away from the centre means a centerForm that moved nothing would fail the
        // margin checks.
        window.move(7, 9);
        app::centerForm(window);
        const QRect screen = window.screen()->geometry();
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        // A frame wider than the available area must start at that area's top-left corner. A
        // resizable one must also be cut to exactly that area.
        if (size.width() > available.width()) {
            QCOMPARE(frame.topLeft(), available.topLeft());
            if (!fixed)
                QCOMPARE(frame, available);
            return;
        }
        // Margins are measured against the whole screen, not the available area. On a screen
        // spanning x 0 to 1919, a 300-wide frame at left 810 ends at 1109, giving 810 on each
        // side. An odd remainder leaves the sides one apart, hence the tolerance.
        const int left = frame.left() - screen.left();
        const int right = screen.right() - frame.right();
        const int top = frame.top() - screen.top();
        const int bottom = screen.bottom() - frame.bottom();
        QVERIFY2(qAbs(left - right) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(left).arg(right)));
        QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(top).arg(bottom)));
    }

    void applySkin_data()
    {
        QTest::addColumn<QString>("skinPath"); // relative to the program folder; empty: none
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<bool>("skinned");
        QTest::addRow("no_skin_file_keeps_design_colours") << QString() << false << false;
        // The skin counts only as a file at x/o.cjs under the program folder. A folder there does
        // not count, and neither does o.cjs at the top.
        QTest::addRow("folder_named_like_the_skin_is_no_skin")
            << QStringLiteral("x/o.cjs") << true << false;
        QTest::addRow("skin_elsewhere_is_no_skin") << QStringLiteral("o.cjs") << false << false;
        QTest::addRow("skin_file_gives_button_face") << QStringLiteral("x/o.cjs") << false << true;
    }
    void applySkin()
    {
        QFETCH(QString, skinPath);
        QFETCH(bool, isFolder);
        QFETCH(bool, skinned);
        QTemporaryDir program;
        QVERIFY(program.isValid());
        if (!skinPath.isEmpty()) {
            const QString full = program.filePath(skinPath);
            // A folder row creates the whole path. A file row creates only the parent, then writes
            // the file.
            QVERIFY(QDir().mkpath(isFolder ? full : QFileInfo(full).absolutePath()));
            if (!isFolder) {
                QFile skin(full);
                QVERIFY(skin.open(QIODevice::WriteOnly));
                // Any content does; the rows differ only in whether a file is there.
                skin.write("skin");
            }
        }

        QWidget form;
        auto *frame = new QGroupBox(QStringLiteral("Dimension Option"), &form);
        auto *layout = new QVBoxLayout(frame);
        // The form, the group box, labels, check boxes and radio buttons should take the button
        // face. The line edit and push button should keep their own colour.
        const QList<QWidget *> takeColour = {&form, frame, new QLabel(QStringLiteral("Height:")),
                                             new QCheckBox(QStringLiteral("Disable")),
                                             new QRadioButton(QStringLiteral("Option"))};
        const QList<QWidget *> keepColour = {new QLineEdit, new QPushButton(QStringLiteral("Go"))};
        for (QWidget *w : takeColour + keepColour) {
            // The form and the frame are left out of the layout: the frame holds the layout, and
            // the form is the frame's parent.
            if (w != &form && w != frame)
                layout->addWidget(w);
            paintWhite(*w);
        }

        app::applySkin(form, program.path());

        for (QWidget *w : takeColour) {
            QCOMPARE(background(*w), skinned ? kButtonFace : kDesignWhite);
            // autoFillBackground must follow the colour. Without it, most child widgets do not
            // paint their palette background at all.
            QCOMPARE(w->autoFillBackground(), skinned);
        }
        for (QWidget *w : keepColour)
            QCOMPARE(background(*w), kDesignWhite);
    }
};

QTEST_MAIN(FormHelpersWidgetTest)
#include "formhelperswidget_test.moc"
