// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/optiontable.h"
#include "windowharness.h"

#include "app/makersite.h"
#include "app/multilinefieldwidget.h"
#include "app/optionspanel.h"
#include "app/pictureoptionswidget.h"
#include "core/product.h"
#include "core/settingskeys.h"
#include "imagelist/folderwalkobserver.h"
#include "imagelist/imagelist.h"
#include "pictures/outputformat.h"
#include "platform/qtcursors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using platform::Pointer;

// Drives the main window through WindowHarness, reading what it stored, which dialogs it opened
// and which messages it showed.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets its own empty settings and program folders, made in init and deleted in
    // cleanup.
    void init();
    void cleanup();

    void controlsHaveTheirCaptions_data();
    void controlsHaveTheirCaptions();
    void buttonsAnswerAltLetterAndReturn();
    void listHasItsColumnsAndToolTip();
    void firstStartShowsTheDefaults();
    void restoredDimensionOptionGreysThePreviewSize();
    void restoredTextsStayAsStored();
    void startUpRunsTheMakerDrawAndTheSkin();
    void tabFollowsTheVisualOrder();
    void windowOpensInsideTheAvailableArea();
    void everyOptionFitsWithoutScrollingBeforePlacement();

    void everyKeystrokeIsStored();
    void descriptionKeepsLineBreaksAsCrLf();
    void leavingABadSizeFieldWarnsAndKeepsTheFocus();
    void twoBadSizeFieldsWarnOnlyForTheOneLeft();
    void dimensionOptionGreysExactlyThePreviewSize();
    void colourPickerStoresTheChosenColour_data();
    void colourPickerStoresTheChosenColour();
    void outputFolderButtonStoresTheFolder();
    void pageStyleIsStoredAndRestored();
    void pictureOptionsAreStoredRestoredAndBuilt();

    void pointerFollowsTheTable_data();
    void pointerFollowsTheTable();
    void busyPointerIsLeftAlone();
    void editorFollowsThePointerRule();
    void folderWalkShowsABusyProgressBar();
    void handCursorFileIsUsed();

    void closeAndRestartRestoreTheList();
    void closeWithAnEmptyListStoresEmptyText();
    void listThatCannotBeSavedIsToldOnce();

    void listButtonsRunTheirCommands();

    void buildMakesAGalleryAndSaysDone();
    void buildWritesThePagesOfTheChosenStyle();
    void buildReportsFailuresInImageOrder();
    void buildInputProblemsShowTheirMessage();

private:
    std::unique_ptr<WindowHarness> start();
    void moveOver(QWidget *widget);
    void makePictures(const QString &folder, int count);

    // Settings folder; several harnesses in one test share it, so a second start reads what the
    // first wrote.
    std::unique_ptr<QTemporaryDir> m_config;
    // Folder treated as the program's own; tests put skin and cursor files there.
    std::unique_ptr<QTemporaryDir> m_program;
};

void MainWindowTest::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    // XDG_CONFIG_HOME points the standard configuration location into the temporary folder, so no
    // test sees another's settings or the user's.
    qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
}

void MainWindowTest::cleanup()
{
    // Dropping the pointers removes both temporary folders and everything written in them.
    m_program.reset();
    m_config.reset();
}

std::unique_ptr<WindowHarness> MainWindowTest::start()
{
    // Each call builds a new window over the same two folders; the returned pointer lets a test
    // close it by going out of scope before starting again.
    auto harness = std::make_unique<WindowHarness>(m_config->path(), m_program->path());
    harness->startActive();
    return harness;
}

// The way Qt delivers a move with no button down: to the widget under the mouse.
void MainWindowTest::moveOver(QWidget *widget)
{
    QVERIFY(widget);
    const QPoint centre = widget->rect().center();
    // Position in the widget's own coordinates, with the global one derived from it, as a real
    // move would carry.
    QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the pointer state can be checked on the next line.
    QApplication::sendEvent(widget, &move);
}

void MainWindowTest::makePictures(const QString &folder, int count)
{
    // Files p1.png to p<count>.png, each one pixel wider than the one before (41, 42, …) and a
    // different red value, so no two pictures are alike.
    for (int i = 1; i <= count; ++i) {
        QImage picture(40 + i, 30, QImage::Format_RGB32);
        picture.fill(QColor(20 * i, 100, 200));
        QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("p%1.png").arg(i))));
    }
}

void MainWindowTest::controlsHaveTheirCaptions_data()
{
    // Object name of the control and the exact caption it must show.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const char *const rows[][2] = {
        {"Frame7", "Gallery Title"},
        {"Frame1", "Image(s)"},
        {"Frame8", "Description"},
        {"Frame2", "Thumbnail Image Dimension"},
        {"Frame3", "Image Dimension"},
        {"Frame5", "Dimension Option"},
        {"Frame4", "Background Color Options"},
        {"Frame6", "Save To This Folder"},
        {"PagesFrame", "Pages"},
        {"PageStyleLabel", "Page style:"},
        {"IncludeOriginals", "Include the original photos"},
        {"OfferZip", "Offer a ZIP of the gallery"},
        {"PushButton12", "Move Up"},
        {"PushButton11", "Move Down"},
        {"PushButton1", "Add Image File(s)"},
        {"PushButton3", "Add All File(s) In Folder"},
        {"PushButton2", "Edit Title and Caption"},
        {"PushButton6", "Clear Entire List"},
        {"PushButton7", "Clear All Titles"},
        {"PushButton8", "Clear All Captions"},
        {"PushButton10", "Change Color"},
        {"PushButton5", "..."},
        {"PushButton4", "Start Creating Photo Gallery"},
        {"Label1_4", "Height:"},
        {"Label1_5", "Width:"},
        {"Label1_6", "Width:"},
        {"Label1_7", "Height:"},
        {"Check9", "Disable 'Image Dimension' feature (Display images at their default)"},
    };
    // The object name also serves as the data tag, so a failure names the control.
    for (const auto &row : rows)
        QTest::addRow("%s", row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void MainWindowTest::controlsHaveTheirCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const auto harness = start();
    // findChild searches the whole window tree by object name.
    QWidget *widget = harness->window->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QString shown;
    // Group boxes show their title, buttons their text without the mnemonic mark, labels their
    // text; any other widget leaves shown empty and the compare fails.
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        shown = frame->title();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = QString(button->text()).remove(QLatin1Char('&')); // the Alt+letter mark
    else if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    QCOMPARE(shown, caption);
    // A caption that does not fit shows cut off; the layout must give it its full width.
    QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
}

// Each button but "...", Undo (both have no letter) and Cancel (Esc) has its own Alt+letter,
// and the menus File and Help take two letters no button has (Edit has none left);
// Return presses the button that has the focus.
void MainWindowTest::buttonsAnswerAltLetterAndReturn()
{
    // Collects the mnemonic of every push button and top menu; a text without one gives an empty
    // string.
    const auto harness = start();
    QStringList keys;
    const auto buttons = harness->window->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons)
        keys << QKeySequence::mnemonic(button->text()).toString();
    // The menu bar's actions are its top-level menus.
    const auto menus = harness->control<QMenuBar>("MenuBar")->actions();
    for (const QAction *menu : menus)
        keys << QKeySequence::mnemonic(menu->text()).toString();
    // Empty strings sort first, so the five leading spaces in the expected text stand for five
    // entries with no letter; a letter used twice would appear twice.
    keys.sort();
    QCOMPARE(keys.join(QLatin1Char(' ')),
             QStringLiteral("     Alt+A Alt+C Alt+D Alt+E Alt+F Alt+H Alt+I Alt+L Alt+P Alt+R "
                            "Alt+S Alt+T Alt+U"));
    auto *clearTitles = harness->control<QPushButton>("PushButton7");
    QSignalSpy clicked(clearTitles, &QPushButton::clicked);
    // Alt+T goes to the window, and the button whose letter is T must answer.
    QTest::keyClick(harness->window.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(clicked.count(), 1); // pressed for a moment, as a click would be
    // Return on a focused button clicks it at once, so no wait is needed here.
    clearTitles->setFocus();
    QTest::keyClick(clearTitles, Qt::Key_Return);
    QCOMPARE(clicked.count(), 2);
}

void MainWindowTest::listHasItsColumnsAndToolTip()
{
    const auto harness = start();
    auto *list = harness->control<QTreeView>("ListView1");
    QVERIFY(list);
    const QStringList expected{"Image Path", "Title (Above Image)", "Caption (Below Image)"};
    // Exactly three columns, with the headers in this order.
    QCOMPARE(list->model()->columnCount(), expected.size());
    for (int column = 0; column < expected.size(); ++column)
        QCOMPARE(list->model()->headerData(column, Qt::Horizontal).toString(), expected[column]);
    QCOMPARE(list->toolTip(),
             QStringLiteral("Drag and drop files here. Double-click item to remove it. Move bar "
                            "to right and out of window to reveal full names."));
    // Each of these controls must exist under its name.
    for (const char *name : {"Text1", "Text2", "Text5", "Text6", "Text7", "Text8", "Text9",
                             "Picture1", "ProgressBar1"})
        QVERIFY2(harness->control(name), name);

    // The list is what grows with the window (from a size where nothing needs scrolling).
    harness->window->resize(1300, 820);
    // Lets the layout apply the new size before the list is measured.
    QCoreApplication::processEvents();
    const QSize before = list->size();
    harness->window->resize(harness->window->size() + QSize(200, 150));
    QCoreApplication::processEvents();
    // All 200 extra pixels of width and 150 of height go to the list and none to the other
    // controls.
    QCOMPARE(list->width(), before.width() + 200);
    QCOMPARE(list->height(), before.height() + 150);
}

void MainWindowTest::firstStartShowsTheDefaults()
{
    const auto harness = start();
    // The options panel holds the fields read below.
    app::OptionsPanel &panel = *harness->window->options();
    QCOMPARE(harness->window->windowTitle(), QStringLiteral("Albrivo"));
    QVERIFY(!harness->window->windowIcon().isNull());
    QCOMPARE(harness->window->palette().color(QPalette::Window), QColor(Qt::white));
    // Title and description start empty, the size fields at 75 by 100 and 640 by 480.
    QCOMPARE(panel.title()->text(), QString());
    QCOMPARE(panel.description()->text(), QString());
    QCOMPARE(panel.thumbnailHeight()->text(), QStringLiteral("75"));
    QCOMPARE(panel.thumbnailWidth()->text(), QStringLiteral("100"));
    QCOMPARE(panel.previewWidth()->text(), QStringLiteral("640"));
    QCOMPARE(panel.previewHeight()->text(), QStringLiteral("480"));
    QCOMPARE(panel.outputFolder()->text(), QStringLiteral("/desk/top/"));
    // The dimension option starts off, so the preview size fields are enabled.
    QVERIFY(!panel.dimensionOption()->isChecked());
    QVERIFY(panel.previewWidth()->isEnabled());
    // White swatch and white window background by default.
    QCOMPARE(panel.swatchColor(), QColor(Qt::white));
    QCOMPARE(harness->window->images().count(), 0);
    QCOMPARE(harness->control<QProgressBar>("ProgressBar1")->value(), 0);
    // The restored desktop default went through the field, so it is stored at once.
    QCOMPARE(harness->stored(gallery::option::outputFolder.key), QStringLiteral("/desk/top/"));
    // A first start shows no message box.
    QVERIFY(harness->messages.shown.empty());
}

// A harness that is never started writes settings and is destroyed before the window under test
// reads them.
void MainWindowTest::restoredDimensionOptionGreysThePreviewSize()
{
    {
        WindowHarness earlier(m_config->path(), m_program->path());
        earlier.settings.write(gallery::option::disableImageDimension.key, QStringLiteral("1"));
        // Colours are stored as numbers with red in the low byte: 255 is 0x0000FF, so it shows as
        // pure red.
        earlier.settings.write(gallery::option::backgroundColor.key, QStringLiteral("255"));
        // An invalid width is shown as stored, with no warning and no replacement.
        earlier.settings.write(gallery::option::thumbnailWidth.key, QStringLiteral("abc"));
    }
    const auto harness = start();
    app::OptionsPanel &panel = *harness->window->options();
    QVERIFY(panel.dimensionOption()->isChecked());
    // A stored "1" ticks the option, and the preview fields come up greyed.
    QVERIFY(!panel.previewWidth()->isEnabled());
    QVERIFY(!panel.previewHeight()->isEnabled());
    QCOMPARE(panel.swatchColor(), QColor(Qt::red));
    QCOMPARE(panel.thumbnailWidth()->text(), QStringLiteral("abc"));
}

// Showing stored values is no edit: nothing may be cut, normalised or written back.
void MainWindowTest::restoredTextsStayAsStored()
{
    // Long values with a non-breaking space, and a description with a lone LF and a lone CR, which
    // must not become CRLF on display.
    const QString title = QString(40'000, QLatin1Char('t')) + QStringLiteral("\u00a0end");
    const QString folder = QStringLiteral("/") + QString(40'000, QLatin1Char('f')) + QStringLiteral("/");
    const QString description = QStringLiteral("lone\nfeed, lone\rreturn, 100\u00a0km");
    {
        WindowHarness earlier(m_config->path(), m_program->path());
        earlier.settings.write(gallery::option::title.key, title);
        earlier.settings.write(gallery::option::outputFolder.key, folder);
        earlier.settings.write(gallery::option::description.key, description);
    }
    {
        const auto harness = start();
        app::OptionsPanel &panel = *harness->window->options();
        QCOMPARE(panel.title()->text(), title);
        QCOMPARE(panel.outputFolder()->text(), folder);
        QCOMPARE(panel.description()->text(), description);
        // Closing runs the window's save; the stored values must still be the originals.
        harness->window->close();
    }
    // Only reads the settings folder; no window is started.
    WindowHarness later(m_config->path(), m_program->path());
    QCOMPARE(later.stored(gallery::option::title.key), title);
    QCOMPARE(later.stored(gallery::option::outputFolder.key), folder);
    QCOMPARE(later.stored(gallery::option::description.key), description);
}

void MainWindowTest::startUpRunsTheMakerDrawAndTheSkin()
{
    // An empty file at x/o.cjs in the program folder is what this test puts down as the skin.
    QVERIFY(QDir(m_program->path()).mkpath("x"));
    QFile skin(QDir(m_program->path()).filePath("x/o.cjs"));
    QVERIFY(skin.open(QIODevice::WriteOnly));
    skin.close();
    WindowHarness harness(m_config->path(), m_program->path(), 7);
    // startUp is called directly rather than through startActive.
    harness.window->startUp();
    // startUp opens exactly one address, the product page, through the harness's shell.
    QCOMPARE(harness.shell.opened, std::vector<QUrl>{QUrl(QString::fromLatin1(core::kProductPageAddress))});
    // With the skin, the window background takes the button colour and is no longer white.
    QCOMPARE(harness.window->palette().color(QPalette::Window),
             harness.window->palette().color(QPalette::Button));
    QVERIFY(harness.window->palette().color(QPalette::Window) != QColor(Qt::white));
}

void MainWindowTest::tabFollowsTheVisualOrder()
{
    // Walks the focus chain from Text1 once round, keeping widgets that take Tab, are visible in
    // the window and are enabled.
    const auto harness = start();
    QWidget *first = harness->control("Text1");
    QStringList order;
    QWidget *widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(harness->window.get())
            && widget->isEnabled())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() < 100);
    // Greyed controls are left out; qt_spinbox_lineedit is the line edit inside a spin box, under
    // Qt's own name.
    QCOMPARE(order, (QStringList{"Text1", "ListView1", "PushButton12", "PushButton11",
                                 "PushButton1", "PushButton3", "PushButton2", "PushButton6",
                                 "PushButton7", "PushButton8", "ReadMetadata", "Text2", "Text5", "Text6", "Text8",
                                 "Text7", "Check9", "PushButton10", "Text9", "PushButton5",
                                 "PageStyle", "PictureFormat", "KeepProportions",
                                 "VideoLongSide", "qt_spinbox_lineedit", "PushButton4"}));
}

void MainWindowTest::windowOpensInsideTheAvailableArea()
{
    const auto harness = start();
    // The frame, title bar included, must lie wholly within the screen's available area.
    const QRect available = harness->window->screen()->availableGeometry();
    const QRect frame = harness->window->frameGeometry();
    QVERIFY2(available.contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                            .arg(available.width()).arg(available.height())));
    // Smaller than the screen of a 1280x800 display at 200%, so it always fits.
    const QSize least = harness->window->minimumSizeHint();
    // A 1280x800 display at 200% has 640x400 logical pixels; the height is held to 376, below
    // that.
    QVERIFY2(least.width() <= 640 && least.height() <= 376,
             qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
}

// Options added below the classic ones must grow the window, not hide Start and the progress
// bar below the fold of a window that still has the classic size.
void MainWindowTest::everyOptionFitsWithoutScrollingBeforePlacement()
{
    // Checked right after construction, before the window is started and placed.
    WindowHarness harness(m_config->path(), m_program->path());
    const auto *scroller = harness.control<QScrollArea>("ContentScroller");
    QVERIFY(scroller);
    // The menu bar above the controls takes none of their room.
    const QSize needed = scroller->widget()->sizeHint()
                         + QSize(0, harness.control<QMenuBar>("MenuBar")->sizeHint().height());
    QVERIFY2(harness.window->width() >= needed.width() && harness.window->height() >= needed.height(),
             qPrintable(QStringLiteral("%1x%2 for %3x%4")
                            .arg(harness.window->width()).arg(harness.window->height())
                            .arg(needed.width()).arg(needed.height())));
    // A floor of 1120x580 on top, whatever the content asks for.
    QVERIFY(harness.window->width() >= 1120 && harness.window->height() >= 580);
}

void MainWindowTest::everyKeystrokeIsStored()
{
    const auto harness = start();
    // The stored value is read after each key: "1", then "12", then "120".
    QLineEdit *width = harness->window->options()->thumbnailWidth();
    width->clear();
    QStringList stored;
    for (char digit : {'1', '2', '0'}) {
        QTest::keyClick(width, digit);
        stored << harness->stored(gallery::option::thumbnailWidth.key);
    }
    QCOMPARE(stored, (QStringList{"1", "12", "120"}));

    QLineEdit *previewWidth = harness->window->options()->previewWidth();
    previewWidth->clear();
    // Letters are stored as typed; the size check only runs when the field loses focus.
    QTest::keyClicks(previewWidth, QStringLiteral("wide"));
    QCOMPARE(harness->stored(gallery::option::previewWidth.key), QStringLiteral("wide"));
    QVERIFY(harness->messages.shown.empty()); // letters warn only on leaving the field
}

void MainWindowTest::leavingABadSizeFieldWarnsAndKeepsTheFocus()
{
    const auto harness = start();
    QLineEdit *height = harness->window->options()->thumbnailHeight();
    // Focus has to be on the field first, so moving it to the width field counts as leaving the
    // height field.
    height->setFocus(Qt::TabFocusReason);
    height->clear();
    harness->window->options()->thumbnailWidth()->setFocus(Qt::TabFocusReason);
    // The warning arrives after the focus change, hence the wait; focus is then put back on the
    // bad field.
    QTRY_COMPARE(harness->messages.shown.size(), size_t(1));
    QCOMPARE(harness->messages.shown[0].kind, FakeMessageBoxes::Kind::Warning);
    QCOMPARE(harness->messages.shown[0].title, QStringLiteral("Albrivo"));
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Must be numeric value."));
    QCOMPARE(QApplication::focusWidget(), height);
    // The cleared field stored an empty value.
    QCOMPARE(harness->stored(gallery::option::thumbnailHeight.key), QString());

    // The build's pixel rule: a number that is no size warns as soon as the field is left,
    // not only when the build starts.
    height->setText(QStringLiteral("12.4"));
    harness->window->options()->thumbnailWidth()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(harness->messages.shown.size(), size_t(2));
    QCOMPARE(harness->messages.shown[1].text, QStringLiteral("Must be numeric value."));
    // The details line names the field, quotes the value and gives the allowed range.
    QCOMPARE(harness->messages.shown[1].details,
             QStringLiteral("Thumbnail Height: \"12.4\" is not a whole number from 1 to 16384."));
    QCOMPARE(QApplication::focusWidget(), height);

    // Blanks around a whole number pass.
    height->setText(QStringLiteral(" 12 "));
    harness->window->options()->thumbnailWidth()->setFocus(Qt::TabFocusReason);
    // Gives a queued warning time to appear; none does, and focus stays on the width field.
    QTest::qWait(20);
    QCOMPARE(harness->messages.shown.size(), size_t(2));
    QCOMPARE(QApplication::focusWidget(), harness->window->options()->thumbnailWidth());
}

void MainWindowTest::twoBadSizeFieldsWarnOnlyForTheOneLeft()
{
    const auto harness = start();
    app::OptionsPanel &panel = *harness->window->options();
    // Both preview fields hold letters; leaving width for height warns only about width.
    panel.previewWidth()->setText(QStringLiteral("x"));
    panel.previewHeight()->setText(QStringLiteral("y"));
    panel.previewWidth()->setFocus(Qt::TabFocusReason);
    // The mouse moves focus into the second bad field, yet only one warning appears.
    panel.previewHeight()->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(harness->messages.shown.size(), size_t(1));
    // A further 50 ms shows no second warning follows, and focus goes back to the width field.
    QTest::qWait(50);
    QCOMPARE(harness->messages.shown.size(), size_t(1));
    QCOMPARE(QApplication::focusWidget(), panel.previewWidth());
}

void MainWindowTest::dimensionOptionGreysExactlyThePreviewSize()
{
    const auto harness = start();
    auto *check = harness->control<QCheckBox>("Check9");
    const QStringList greyed{"Frame3", "Label1_6", "Label1_7", "Text7", "Text8"};
    const QStringList staying{"Frame2", "Label1_4", "Label1_5", "Text5", "Text6", "Frame5",
                              "Check9"};
    // The box starts unticked, so the first click ticks it and the second unticks it; each click
    // is stored as "1" or "0".
    for (bool ticked : {true, false}) {
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(check->isChecked(), ticked);
        QCOMPARE(harness->stored(gallery::option::disableImageDimension.key),
                 ticked ? QStringLiteral("1") : QStringLiteral("0"));
        // Only the preview size frame, its labels and fields follow the tick; the thumbnail
        // fields, the option frame and the box stay enabled.
        for (const QString &name : greyed)
            QVERIFY2(harness->window->findChild<QWidget *>(name)->isEnabled() != ticked,
                     qPrintable(name));
        for (const QString &name : staying)
            QVERIFY2(harness->window->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    }
}

void MainWindowTest::colourPickerStoresTheChosenColour_data()
{
    // An empty optional is a cancelled colour dialog.
    QTest::addColumn<std::optional<QColor>>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("swatch");
    QTest::addRow("pure_red") << std::optional<QColor>(Qt::red) << "255" << QColor(Qt::red);
    // 16711680 is 0xFF0000, blue in the high byte; cancelling keeps white, stored as 16777215
    // (0xFFFFFF).
    QTest::addRow("pure_blue") << std::optional<QColor>(Qt::blue) << "16711680"
                               << QColor(Qt::blue);
    QTest::addRow("cancel_keeps_white") << std::optional<QColor>() << "16777215"
                                        << QColor(Qt::white);
}

void MainWindowTest::colourPickerStoresTheChosenColour()
{
    QFETCH(std::optional<QColor>, answer);
    QFETCH(QString, stored);
    QFETCH(QColor, swatch);
    const auto harness = start();
    harness->colors.answer = answer;
    QTest::mouseClick(harness->control<QPushButton>("PushButton10"), Qt::LeftButton);
    // The dialog opens once, starting at the current white.
    QCOMPARE(harness->colors.openedWith, std::vector<QColor>{QColor(Qt::white)});
    QCOMPARE(harness->window->options()->swatchColor(), swatch);
    QCOMPARE(harness->stored(gallery::option::backgroundColor.key), stored);
}

void MainWindowTest::outputFolderButtonStoresTheFolder()
{
    const auto harness = start();
    QLineEdit *folder = harness->window->options()->outputFolder();
    // An empty answer is a cancelled folder dialog; the field keeps its folder.
    harness->folders.answer = QString();
    QTest::mouseClick(harness->control<QPushButton>("PushButton5"), Qt::LeftButton);
    QCOMPARE(folder->text(), QStringLiteral("/desk/top/"));

    // A chosen folder gets a trailing slash unless it already ends in one: "/srv/web" becomes
    // "/srv/web/", "/" stays "/".
    for (const auto &[chosen, expected] :
         {std::pair{"/srv/web", "/srv/web/"}, std::pair{"/", "/"}}) {
        harness->folders.answer = QString::fromLatin1(chosen);
        QTest::mouseClick(harness->control<QPushButton>("PushButton5"), Qt::LeftButton);
        QCOMPARE(folder->text(), QString::fromLatin1(expected));
        QCOMPARE(harness->stored(gallery::option::outputFolder.key), QString::fromLatin1(expected));
    }
    QCOMPARE(harness->folders.instructions.front(), QStringLiteral("Please select folder:"));
    // Each dialog opens at the field's current folder: the cancelled one and the next at the
    // default, the last at "/srv/web/".
    QCOMPARE(harness->folders.startFolders,
             (QStringList{"/desk/top/", "/desk/top/", "/srv/web/"}));
    // After the dialogs the pointer is back to the default.
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Default);
}

void MainWindowTest::pageStyleIsStoredAndRestored()
{
    {
        const auto first = start();
        auto *style = first->control<QComboBox>("PageStyle");
        auto *details = first->control<QCheckBox>("PhotoDetails");
        QVERIFY(style && details);
        // Classic is the default style; the checks below show which options it greys.
        QCOMPARE(style->currentText(), QStringLiteral("Classic"));
        // Classic pages show no details and link no downloads, so those options are greyed
        // out; until one is ticked it is not stored.
        QVERIFY(!details->isEnabled());
        QVERIFY(!details->isChecked());
        QVERIFY(!first->settings.contains(QString::fromLatin1(gallery::option::photoDetails.key)));
        QVERIFY(!first->control<QCheckBox>("IncludeOriginals")->isEnabled());
        QVERIFY(!first->control<QCheckBox>("OfferZip")->isEnabled());
        auto *density = first->control<QCheckBox>("HighDensity");
        auto *largeSide = first->control<QSpinBox>("LargePictureSide");
        QVERIFY(density && largeSide);
        // High density starts ticked but greyed, and the large picture side, 2048 by default, is
        // greyed with it.
        QVERIFY(density->isChecked() && !density->isEnabled() && !largeSide->isEnabled());
        QCOMPARE(largeSide->value(), 2048);
        // Index 1 is the Modern style, as the second start shows; it enables density and side.
        style->setCurrentIndex(1);
        QVERIFY(density->isEnabled() && largeSide->isEnabled());
        largeSide->setValue(1536);
        QCOMPARE(first->stored(gallery::option::largePictureSide.key), QStringLiteral("1536"));
        // Off is the choice's second value; the side has nothing to size without it.
        density->setChecked(false);
        QCOMPARE(first->stored(gallery::option::highDensity.key), QStringLiteral("1"));
        // Unticking density greys the side again.
        QVERIFY(!largeSide->isEnabled());
        QCOMPARE(first->stored(gallery::option::pageStyle.key), QStringLiteral("1"));
        // Each of the three boxes becomes enabled and unticked under Modern, and ticking stores
        // "1".
        for (const auto &[name, option] :
             {std::pair{"PhotoDetails", &gallery::option::photoDetails},
              std::pair{"IncludeOriginals", &gallery::option::includeOriginals},
              std::pair{"OfferZip", &gallery::option::offerArchive}}) {
            auto *box = first->control<QCheckBox>(name);
            QVERIFY2(box && box->isEnabled() && !box->isChecked(), name);
            box->setChecked(true);
            QCOMPARE(first->stored(option->key), QStringLiteral("1"));
        }
    }
    // A new window restores Modern, the three ticks, density off and side 1536.
    const auto second = start();
    auto *style = second->control<QComboBox>("PageStyle");
    auto *details = second->control<QCheckBox>("PhotoDetails");
    QCOMPARE(style->currentText(), QStringLiteral("Modern"));
    QVERIFY(second->control<QCheckBox>("IncludeOriginals")->isChecked());
    QVERIFY(second->control<QCheckBox>("OfferZip")->isChecked());
    QVERIFY(details->isEnabled() && details->isChecked());
    QVERIFY(!second->control<QCheckBox>("HighDensity")->isChecked());
    QCOMPARE(second->control<QSpinBox>("LargePictureSide")->value(), 1536);
    // Back to Classic stores "0" and greys the details box.
    style->setCurrentIndex(0);
    QCOMPARE(second->stored(gallery::option::pageStyle.key), QStringLiteral("0"));
    QVERIFY(!details->isEnabled());
    QVERIFY(details->isChecked()); // kept for when the modern style comes back
}

void MainWindowTest::pictureOptionsAreStoredRestoredAndBuilt()
{
    {
        const auto first = start();
        auto *format = first->control<QComboBox>("PictureFormat");
        auto *quality = first->control<QSpinBox>("PictureQuality");
        auto *keep = first->control<QCheckBox>("KeepProportions");
        QVERIFY(format && quality && keep);
        // BMP is the default format, with quality 85 greyed.
        QCOMPARE(format->currentText(), QStringLiteral("BMP"));
        QCOMPARE(quality->value(), 85);
        QVERIFY(!quality->isEnabled());
        QVERIFY(!keep->isChecked());
        // Index 1 is JPEG, which enables quality.
        format->setCurrentIndex(1);
        QVERIFY(quality->isEnabled());
        quality->setValue(60);
        keep->setChecked(true);
        // The format is stored by index, so JPEG is "1"; quality as its number, the tick as "1".
        QCOMPARE(first->stored(gallery::option::pictureFormat.key), QStringLiteral("1"));
        QCOMPARE(first->stored(gallery::option::pictureQuality.key), QStringLiteral("60"));
        QCOMPARE(first->stored(gallery::option::keepProportions.key), QStringLiteral("1"));
    }
    QTemporaryDir pictures;
    QTemporaryDir output;
    makePictures(pictures.path(), 5);
    const auto second = start();
    app::OptionsPanel &panel = *second->window->options();
    // The second start restores JPEG, 60 and the tick.
    QCOMPARE(panel.pictureOptions()->format()->currentText(), QStringLiteral("JPEG"));
    QCOMPARE(panel.pictureOptions()->quality()->value(), 60);
    QVERIFY(panel.pictureOptions()->quality()->isEnabled());
    QVERIFY(panel.pictureOptions()->keepProportions()->isChecked());
    panel.title()->setText(QStringLiteral("Holiday"));
    panel.description()->setText(QStringLiteral("Five pictures"));
    panel.outputFolder()->setText(output.path() + QLatin1Char('/'));
    for (int i = 1; i <= 5; ++i)
        second->window->images().append(QDir(pictures.path()).filePath(QStringLiteral("p%1.png").arg(i)));
    // A real build of five pictures; up to 20 seconds for its "Done." message.
    QTest::mouseClick(second->control<QPushButton>("PushButton4"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(second->messages.shown.size(), size_t(1), 20000);
    QCOMPARE(second->messages.shown[0].text, QStringLiteral("Done."));
    const QDir images(QDir(output.path()).filePath("images"));
    // Ten files: each picture as a full .jpg and a _small.jpg.
    QCOMPARE(images.entryList(QDir::Files).size(), 10);
    QVERIFY(QFile::exists(images.filePath("p1.jpg")));
    QVERIFY(QFile::exists(images.filePath("p1_small.jpg")));
}

void MainWindowTest::pointerFollowsTheTable_data()
{
    // Control name, pointer set before the move and pointer expected after it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Pointer>("before");
    QTest::addColumn<Pointer>("after");
    // Moving over any push button switches to the hand.
    for (const char *button : {"PushButton1", "PushButton2", "PushButton3", "PushButton4",
                               "PushButton5", "PushButton6", "PushButton7", "PushButton8",
                               "PushButton10", "PushButton11", "PushButton12"})
        QTest::addRow("%s_hand", button) << button << Pointer::Default << Pointer::Hand;
    // Moving over the window, frames, labels, some fields, the box and the list resets the hand to
    // default.
    for (const char *plain : {"Form1", "Frame1", "Frame2", "Frame3", "Frame4", "Frame5",
                              "Frame6", "Frame7", "Frame8", "Label1_4", "Label1_7", "Text1",
                              "Text2", "Text9", "Check9", "ListView1"})
        QTest::addRow("%s_default", plain) << plain << Pointer::Hand << Pointer::Default;
    // These controls leave the pointer as it was, checked from both starting states.
    for (const char *keep : {"Text5", "Text6", "Text7", "Text8", "Picture1", "ProgressBar1"}) {
        QTest::addRow("%s_keeps_hand", keep) << keep << Pointer::Hand << Pointer::Hand;
        QTest::addRow("%s_keeps_default", keep) << keep << Pointer::Default << Pointer::Default;
    }
}

void MainWindowTest::pointerFollowsTheTable()
{
    QFETCH(QString, name);
    QFETCH(Pointer, before);
    QFETCH(Pointer, after);
    const auto harness = start();
    // "Form1" names the window itself.
    QWidget *widget = name == QLatin1String("Form1")
                          ? harness->window.get()
                          : harness->window->findChild<QWidget *>(name);
    // A tree view takes mouse moves through its viewport.
    if (auto *list = qobject_cast<QTreeView *>(widget))
        widget = list->viewport();
    harness->window->pointer().setPointer(before);
    moveOver(widget);
    QCOMPARE(harness->window->pointer().pointer(), after);
}

void MainWindowTest::editorFollowsThePointerRule()
{
    const auto harness = start();
    // A row is needed for the edit button to open its dialog.
    harness->window->images().append(QStringLiteral("/p/a.jpg"));
    // Start as BlankCursor, so if the timer never runs the compares fail.
    Qt::CursorShape overSave = Qt::BlankCursor;
    Qt::CursorShape overDialog = Qt::BlankCursor;
    // The click blocks while the modal dialog runs, so this timer fires inside the dialog's event
    // loop, checks it and closes it.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // The editor's save button is also named PushButton2.
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("PushButton2"));
        moveOver(save);
        overSave = save->cursor().shape();
        moveOver(dialog);
        overDialog = dialog->cursor().shape();
        dialog->close();
    });
    QTest::mouseClick(harness->control("PushButton2"), Qt::LeftButton);
    // The editor keeps the rule: hand over its button, arrow over the rest.
    QCOMPARE(overSave, Qt::PointingHandCursor);
    QCOMPARE(overDialog, Qt::ArrowCursor);
}

void MainWindowTest::folderWalkShowsABusyProgressBar()
{
    const auto harness = start();
    auto *bar = harness->control<QProgressBar>("ProgressBar1");
    // A value from a build in progress that the walk must keep.
    bar->setValue(40); // as a build in progress left it
    imagelist::FolderWalkObserver &walk = harness->window->folderWalk();
    walk.walkStarted();
    // A maximum of 0 turns the bar into Qt's busy indicator, and the pointer shows busy.
    QCOMPARE(bar->maximum(), 0); // Qt's busy indicator
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Busy);
    walk.walkFinished();
    // Afterwards the range is 0 to 100 again, the old value of 40 is back and the pointer is
    // default.
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 40);
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Default);
}

void MainWindowTest::busyPointerIsLeftAlone()
{
    const auto harness = start();
    QWidget *button = harness->control("PushButton1");
    QWidget *text = harness->control("Text1");
    platform::QtCursors &pointer = harness->window->pointer();
    // A text field shows the I-beam while the pointer is default.
    QCOMPARE(text->cursor().shape(), Qt::IBeamCursor);

    // While busy, moving over buttons, frames or fields changes nothing, and each shows the wait
    // cursor.
    pointer.setPointer(Pointer::Busy);
    for (const char *name : {"PushButton1", "Frame1", "Text1", "Text5"}) {
        moveOver(harness->control(name));
        QCOMPARE(pointer.pointer(), Pointer::Busy);
        QCOMPARE(harness->control(name)->cursor().shape(), Qt::WaitCursor);
    }
    // Returning to default gives the field its I-beam back.
    pointer.setPointer(Pointer::Default);
    QCOMPARE(text->cursor().shape(), Qt::IBeamCursor); // the field's own shape is back
    moveOver(button);
    // Moving over a button gives the hand, which the text field then shows too.
    QCOMPARE(pointer.pointer(), Pointer::Hand);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(text->cursor().shape(), Qt::PointingHandCursor);
}

// A 32x32 cursor file with its hot spot at (5, 7), made from an icon file by setting the
// two fields in which a cursor differs.
void MainWindowTest::handCursorFileIsUsed()
{
    // Qt writes an icon file, which is then edited into a cursor file in place.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    // HAND-M.CUR in the program folder is the file the window reads.
    const QString path = QDir(m_program->path()).filePath("HAND-M.CUR");
    QVERIFY(QImageWriter(path, "ico").write(picture));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Byte 2 of the header is the image type, 2 for a cursor; bytes 10 to 13 of the first
    // directory entry hold the hot spot's x and y as little-endian 16-bit values.
    bytes[2] = 2;
    bytes[10] = 5;
    bytes[11] = 0;
    bytes[12] = 7;
    bytes[13] = 0;
    file.seek(0);
    file.write(bytes);
    file.close();

    const auto harness = start();
    // Moving over Start, a button, brings up the hand, now the bitmap from the file.
    moveOver(harness->control("PushButton4"));
    const QCursor shown = harness->control("PushButton4")->cursor();
    QCOMPARE(shown.shape(), Qt::BitmapCursor);
    QCOMPARE(shown.hotSpot(), QPoint(5, 7));

    // The title and caption editor shows the same picture, hot spot included.
    harness->window->images().append(QStringLiteral("/p/a.jpg"));
    QCursor overSave;
    // As in editorFollowsThePointerRule, the timer runs inside the modal editor's loop, reads its
    // save button's cursor and closes it.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("PushButton2"));
        moveOver(save);
        overSave = save->cursor();
        dialog->close();
    });
    QTest::mouseClick(harness->control("PushButton2"), Qt::LeftButton);
    QCOMPARE(overSave.shape(), Qt::BitmapCursor);
    QCOMPARE(overSave.hotSpot(), QPoint(5, 7));
}

void MainWindowTest::descriptionKeepsLineBreaksAsCrLf()
{
    {
        const auto first = start();
        auto *description = first->window->options()->description();
        // Return in the description inserts a line break, stored as CRLF.
        QTest::keyClicks(description, QStringLiteral("Day one"));
        QTest::keyClick(description, Qt::Key_Return);
        QTest::keyClicks(description, QStringLiteral("Day two"));
        QCOMPARE(first->stored(gallery::option::description.key), QStringLiteral("Day one\r\nDay two"));
        QVERIFY(first->window->close());
    }
    const auto second = start();
    auto *description = second->window->options()->description();
    // After a restart the editor shows a plain LF, while text() and the stored value still give
    // CRLF.
    QCOMPARE(description->toPlainText(), QStringLiteral("Day one\nDay two"));
    QCOMPARE(second->window->options()->description()->text(),
             QStringLiteral("Day one\r\nDay two"));
    QCOMPARE(second->stored(gallery::option::description.key), QStringLiteral("Day one\r\nDay two"));
}

void MainWindowTest::closeAndRestartRestoreTheList()
{
    // A duplicate path with a different title and empty titles or captions: all must come back in
    // order, nothing merged or dropped.
    const std::vector<imagelist::ImageEntry> rows{{"/p/a.jpg", "Sunset", "Red sky"},
                                                  {"/p/b.jpg", "", "Only a caption"},
                                                  {"/p/a.jpg", "Twice", ""}};
    QRect placed;
    {
        const auto first = start();
        first->window->images().appendAll(rows);
        first->window->options()->title()->setText(QStringLiteral("Trip"));
        // Not where it opened, nor at its opening size: the window comes back there.
        const QRect available = first->window->screen()->availableGeometry();
        const QSize size = first->window->minimumSizeHint();
        first->window->resize(size);
        first->window->move(available.x() + (available.width() - size.width()) / 3,
                            available.y() + 1);
        // Position and size, not the frame, are what must come back.
        placed = QRect(first->window->pos(), first->window->size());
        // Closing stores the list, the options and the placement.
        QVERIFY(first->window->close());
    }
    const auto second = start();
    QCOMPARE(second->window->images().entries(), rows);
    QCOMPARE(second->window->options()->title()->text(), QStringLiteral("Trip"));
    QCOMPARE(QRect(second->window->pos(), second->window->size()), placed);
}

void MainWindowTest::closeWithAnEmptyListStoresEmptyText()
{
    {
        const auto first = start();
        // Adding then clearing gives the close an empty list to save.
        first->window->images().append(QStringLiteral("/p/a.jpg"));
        first->window->images().clear();
        QVERIFY(first->window->close());
        // The images key holds an empty string rather than being absent.
        QCOMPARE(first->opened.backend->read(core::kKeyImages), std::optional(QString()));
    }
    // A fresh window over those settings starts with no rows.
    QCOMPARE(start()->window->images().count(), 0);
}

void MainWindowTest::listThatCannotBeSavedIsToldOnce()
{
    const auto harness = start();
    const QString listFile = harness->opened.backend->listFileName();
    // A folder with a child at the list file's path means the list cannot be written there.
    QVERIFY(QDir().mkpath(listFile + QLatin1String("/in-the-way")));
    harness->window->images().append(QStringLiteral("/p/a.jpg"));
    // The first change fails to save and warns within 5 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(harness->messages.shown.size(), size_t(1), 5000);
    harness->window->images().append(QStringLiteral("/p/b.jpg"));
    QVERIFY(harness->window->close());
    // A later change and the close fail too, but no second message appears.
    QCOMPARE(harness->messages.shown.size(), size_t(1));
    // The message begins with its text and the list file's path.
    QVERIFY(harness->messages.shown.front().text.startsWith(
        QLatin1String("The image list could not be saved (") + listFile));
}

void MainWindowTest::listButtonsRunTheirCommands()
{
    // Two real 8x8 BMP files for Add All File(s) In Folder to find.
    QTemporaryDir folder;
    for (const char *name : {"q1.bmp", "q2.bmp"})
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(QDir(folder.path()).filePath(name)));
    const auto harness = start();
    imagelist::ImageList &list = harness->window->images();
    const auto click = [&harness](const char *name) {
        QTest::mouseClick(harness->control<QPushButton>(name), Qt::LeftButton);
    };
    // The fake file dialog answers with two paths.
    harness->files.answer = QStringList{"/p/a.jpg", "/p/b.jpg"};
    click("PushButton1");
    QCOMPARE(list.count(), 2);
    // The folder command asks for an extension and a folder; "bmp" in that folder adds two rows.
    harness->prompt.answer = QStringLiteral("bmp");
    harness->folders.answer = folder.path();
    click("PushButton3");
    QCOMPARE(list.count(), 4);
    // The pointer is back to default after the folder walk.
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Default);
    // Move Up and Move Down are checked by where /p/b.jpg sits afterwards.
    list.select(2);
    click("PushButton12");
    QCOMPARE(list.entryAt(1).path, QStringLiteral("/p/b.jpg"));
    click("PushButton11");
    QCOMPARE(list.entryAt(2).path, QStringLiteral("/p/b.jpg"));
    list.setTitle(1, QStringLiteral("T"));
    // Clear All Titles empties the title; Clear Entire List removes every row.
    click("PushButton7");
    QCOMPARE(list.entryAt(1).title, QString());
    click("PushButton6");
    QCOMPARE(list.count(), 0);
}

void MainWindowTest::buildMakesAGalleryAndSaysDone()
{
    QTemporaryDir pictures;
    QTemporaryDir output;
    makePictures(pictures.path(), 5);
    const auto harness = start();
    app::OptionsPanel &panel = *harness->window->options();
    panel.title()->setText(QStringLiteral("Holiday"));
    panel.description()->setText(QStringLiteral("Five pictures"));
    panel.outputFolder()->setText(output.path() + QLatin1Char('/'));
    for (int i = 1; i <= 5; ++i)
        harness->window->images().append(QDir(pictures.path()).filePath(QStringLiteral("p%1.png").arg(i)));

    auto *start = harness->control<QPushButton>("PushButton4");
    auto *progress = harness->control<QProgressBar>("ProgressBar1");
    // Highest value the bar reaches, since it is back at 0 by the end.
    int highest = 0;
    connect(progress, &QProgressBar::valueChanged, this,
            [&highest](int value) { highest = std::max(highest, value); });
    QTest::mouseClick(start, Qt::LeftButton);
    // The click returns while the build runs, with the pointer busy.
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Busy);
    QTest::mouseClick(start, Qt::LeftButton); // ignored while the first build runs

    QTRY_COMPARE_WITH_TIMEOUT(harness->messages.shown.size(), size_t(1), 20000);
    QCOMPARE(harness->messages.shown[0].kind, FakeMessageBoxes::Kind::Plain);
    // A plain "Done." message ends the build.
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Done."));
    const QString index = QDir(output.path()).filePath("index.html");
    QVERIFY(QFile::exists(index));
    // The default BMP format names the small picture p5_small.bmp.
    QVERIFY(QFile::exists(QDir(output.path()).filePath("images/p5_small.bmp")));
    // The finished gallery's index page is opened once through the shell.
    QCOMPARE(harness->shell.opened, std::vector<QUrl>{QUrl::fromLocalFile(index)});
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Default);
    // The bar reached 100 during the build and was reset to 0.
    QCOMPARE(highest, 100);
    QCOMPARE(progress->value(), 0);
    // A second "Done." from the ignored click would have arrived by now.
    QTest::qWait(50);
    QCOMPARE(harness->messages.shown.size(), size_t(1));
}

void MainWindowTest::buildWritesThePagesOfTheChosenStyle()
{
    QTemporaryDir pictures;
    QTemporaryDir output;
    makePictures(pictures.path(), 5);
    const auto harness = start();
    app::OptionsPanel &panel = *harness->window->options();
    panel.title()->setText(QStringLiteral("Holiday"));
    panel.description()->setText(QStringLiteral("Five pictures"));
    panel.outputFolder()->setText(output.path() + QLatin1Char('/'));
    // Index 1 is the Modern style.
    panel.pageStyle()->setCurrentIndex(1);
    for (int i = 1; i <= 5; ++i)
        harness->window->images().append(QDir(pictures.path()).filePath(QStringLiteral("p%1.png").arg(i)));
    QTest::mouseClick(harness->control<QPushButton>("PushButton4"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(harness->messages.shown.size(), size_t(1), 20000);
    QCOMPARE(harness->messages.shown[0].text, QStringLiteral("Done."));
    QFile index(QDir(output.path()).filePath("index.html"));
    QVERIFY(index.open(QIODevice::ReadOnly));
    // Modern pages start with the HTML5 doctype and come with style.css.
    QVERIFY(index.readAll().startsWith("<!DOCTYPE html>\n"));
    QVERIFY(QFile::exists(QDir(output.path()).filePath("style.css")));
}

void MainWindowTest::buildReportsFailuresInImageOrder()
{
    QTemporaryDir pictures;
    QTemporaryDir output;
    makePictures(pictures.path(), 3);
    const auto harness = start();
    app::OptionsPanel &panel = *harness->window->options();
    panel.title()->setText(QStringLiteral("T"));
    panel.description()->setText(QStringLiteral("D"));
    panel.outputFolder()->setText(output.path() + QLatin1Char('/'));
    const QDir in(pictures.path());
    // Two of the five rows name files that do not exist, placed between real ones.
    for (const char *name : {"p1.png", "missing-one.png", "p2.png", "missing-two.png", "p3.png"})
        harness->window->images().append(in.filePath(QString::fromLatin1(name)));
    QTest::mouseClick(harness->control<QPushButton>("PushButton4"), Qt::LeftButton);
    // The build goes on past the failures and still ends with "Done.".
    QTRY_VERIFY_WITH_TIMEOUT(!harness->messages.shown.empty()
                                 && harness->messages.shown.back().text == "Done.",
                             20000);
    QStringList errors;
    for (const auto &box : harness->messages.shown)
        if (box.title == QLatin1String("Application Error"))
            errors << box.text;
    // One "Application Error" box per missing file, in list order.
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].contains("missing-one"), qPrintable(errors[0]));
    QVERIFY2(errors[1].contains("missing-two"), qPrintable(errors[1]));
    // Each error text includes the fixed location string checked here.
    QVERIFY(errors[0].contains("in Albrivo11/7/2013.Form1.PushButton4_Click at line "));
}

void MainWindowTest::buildInputProblemsShowTheirMessage()
{
    const auto harness = start();
    app::OptionsPanel &panel = *harness->window->options();
    auto *start = harness->control<QPushButton>("PushButton4");

    // With nothing filled in, the title is asked for first and gets the focus.
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(harness->messages.shown.back().text,
             QStringLiteral("You forgot to input Gallery Title."));
    QCOMPARE(QApplication::focusWidget(), panel.title());

    panel.title()->setText(QStringLiteral("T"));
    // Then the description, which gets the focus.
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(harness->messages.shown.back().text,
             QStringLiteral("You forgot to input Gallery Description."));
    QCOMPARE(QApplication::focusWidget(), panel.description());

    panel.description()->setText(QStringLiteral("D"));
    for (int i = 0; i < 4; ++i)
        harness->window->images().append(QStringLiteral("/p/x.jpg"));
    // Four rows are one short of five.
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(harness->messages.shown.back().text,
             QStringLiteral("You must have at least 5 images."));
    // Each rejected click showed exactly one message.
    QCOMPARE(harness->messages.shown.size(), size_t(3));

    // A size the chosen format cannot hold, with the field, its value and the limit below.
    harness->window->images().append(QStringLiteral("/p/x.jpg"));
    // A fifth row passes the count; WebP pictures are at most 16383 pixels a side.
    panel.pictureOptions()->format()->setCurrentIndex(int(pictures::OutputFormat::Webp));
    panel.previewWidth()->setText(QStringLiteral("16384"));
    QTest::mouseClick(start, Qt::LeftButton);
    // The details name the field, its value and the format's limit.
    QCOMPARE(harness->messages.shown.back().details,
             QStringLiteral("Preview Width: 16384 is more than 16383 pixels, the most a WebP "
                            "picture can have."));
    panel.previewWidth()->setText(QStringLiteral("640"));
    // The empty output folder is asked for last and gets the focus; the pointer is back to
    // default.
    panel.outputFolder()->clear();
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(harness->messages.shown.back().text,
             QStringLiteral("You forgot to input Output Folder."));
    QCOMPARE(QApplication::focusWidget(), panel.outputFolder());
    QCOMPARE(harness->window->pointer().pointer(), Pointer::Default);
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
