// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"

#include "app/buildcommand.h"
#include "app/buildreports.h"
#include "app/buildrunner.h"
#include "app/colorswatchwidget.h"
#include "app/errorreportsink.h"
#include "app/formhelperswidget.h"
#include "app/gallerybackend.h"
#include "app/gallerycommands.h"
#include "app/imagelistautosave.h"
#include "app/listsortmenu.h"
#include "app/listundocontrols.h"
#include "app/makersite.h"
#include "app/messages.h"
#include "app/multilinefieldwidget.h"
#include "app/optionsbinding.h"
#include "app/optionspanel.h"
#include "app/pictureoptionswidget.h"
#include "app/pointerfeedback.h"
#include "app/splashshow.h"
#include "app/splashwindow.h"
#include "app/windowmenuswidget.h"
#include "app/windowplacement.h"
#include "core/product.h"
#include "core/reportplaces.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/galleryclips.h"
#include "imagelist/addcommands.h"
#include "imagelist/captiondialog.h"
#include "imagelist/editcommands.h"
#include "imagelist/imagelist.h"
#include "imagelist/imagelistview.h"
#include "imagelist/listhistory.h"
#include "imagelist/listtexts.h"
#include "imagelist/photowordsfill.h"
#include "imagelist/pumpingwalkobserver.h"
#include "imagelist/sortcommands.h"
#include "pictures/fitteddecode.h"
#include "pictures/photometadata.h"
#include "imagelist/storedimagelist.h"
#include "imagelist/storedlisthistory.h"
#include "platform/messageboxes.h"
#include "platform/qtcursors.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app {

namespace {

// `letter` is the button's Alt+letter key, 0 for none; no two buttons of the window share
// one (MainWindowTest::buttonsAnswerAltLetterAndReturn).
QPushButton *makeButton(const char *name, const QString &caption, char letter, QWidget *parent)
{
    // With letter 0 the caption stays as given; otherwise withMnemonic marks that letter, so that
    // Alt and the letter press the button.
    auto *button = new QPushButton(letter ? withMnemonic(caption, QLatin1Char(letter)) : caption,
                                   parent);
    // The fixed object name identifies the button whatever its translated caption says.
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A screen smaller than the window's least size (1280x800 at 200% offers 640x400) scrolls
// the window's contents instead of pushing them off the screen. Returns the contents.
QWidget *scrollWhenTooSmall(QWidget &window, QLayout *contents)
{
    // The contents get a plain widget of their own because QScrollArea scrolls a widget, not a
    // layout; setWidget below hands it to the scroller.
    auto *inside = new QWidget;
    inside->setLayout(contents);
    auto *scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("ContentScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The scroller itself never takes keyboard focus, so Tab moves straight between the controls
    // it holds.
    scroller->setFocusPolicy(Qt::NoFocus);
    // Resizable: the inside widget fills the scroller whenever the window is larger than the
    // contents need, and scroll bars appear only below the contents' least size.
    scroller->setWidgetResizable(true);
    scroller->setWidget(inside);
    auto *whole = new QVBoxLayout(&window);
    // Zero margins on this outer layout; the spacing comes from the contents' own layout inside
    // the scroller.
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroller);
    return inside;
}

} // namespace

// Members are initialized in their declaration order, which is also the order of this list:
// m_services is set before m_errors reads its message boxes, and m_images exists before m_history
// is built on it.
MainWindow::MainWindow(MainWindowServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_images(new imagelist::ImageList(this))
    , m_options(new OptionsPanel(this))
    , m_splash(new SplashWindow(this))
    , m_errors(std::make_unique<ErrorReportSink>(m_services.messages))
    , m_history(std::make_unique<imagelist::ListHistory>(*m_images))
{
    setObjectName(QString::fromLatin1(core::kMainForm));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Without auto-fill the white Window colour of the palette would not be painted behind the
    // children.
    setAutoFillBackground(true);

    auto *left = new QVBoxLayout;
    left->addWidget(m_options->titleFrame());
    // Stretch 1: the image frame takes the height left after the title frame.
    left->addWidget(buildImagesFrame(), 1);

    auto *columns = new QHBoxLayout;
    // Only the left column stretches; the right one keeps the width its fields ask for.
    columns->addLayout(left, 1);
    columns->addWidget(buildRightColumn(), 0);
    // The window's classic size, grown to show every option without scrolling where the
    // screen has room (the placement cuts it down where it has not).
    const QWidget *contents = scrollWhenTooSmall(*this, columns);
    // expandedTo takes the larger value on each side: contents asking for 1000x700 give 1120x700.
    resize(QSize(1120, 580).expandedTo(contents->sizeHint()));
    // Reading order: the left column top to bottom, the buttons row by row, then the right.
    setTabChain({m_options->title(), m_listView, m_moveUpButton, m_moveDownButton,
                 m_addFilesButton, m_addFolderButton, m_editCaptionButton, m_clearListButton,
                 m_clearTitlesButton, m_clearCaptionsButton, m_options->readMetadata(),
                 m_options->description()});
    // A second, separate chain for the right column, from the last picture option field to Start
    // and then Cancel.
    setTabChain({m_options->pictureOptions()->videoLongSide(), m_startButton, m_cancelButton});
    // Must follow the widget building: it looks up the push buttons present now, and it creates
    // m_cursors, which connectCommands hands to the options binding and the build.
    buildPointerFeedback();
    pressButtonsOnReturn(*this);
    // connectCommands runs before buildMenus because it fills m_listActions and creates
    // m_galleries, both of which the menus take.
    connectCommands();
    buildMenus();
}

// The members' declaration order is the teardown order; see mainwindow.h.
MainWindow::~MainWindow() = default;

// Called once after the constructor, since it needs m_galleries, m_binding and m_cursors to exist.
void MainWindow::startUp()
{
    // Where the window last closed; the first start centres it.
    if (const std::optional<QRect> placement = placementFromText(
            m_services.settings.read(QString::fromLatin1(core::kKeyWindowPlacement))))
        app::restoreForm(*this, *placement);
    else
        app::centerForm(*this);
    // The title comes from the gallery commands, which also update it on galleryChanged.
    setWindowTitle(m_galleries->windowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/albrivo/albrivo.svg")));
    app::applySkin(*this, m_services.programFolder);
    // Replaces the stock pointing hand that buildPointerFeedback gave the cursors with the one
    // found in the program folder.
    m_cursors->setHand(platform::QtCursors::handCursor(m_services.programFolder));
    app::openMakerSiteAtRandom(m_services.shell, m_services.makerSiteDraw);
    splashShow(*m_splash, m_services.settings, m_services.programFolder,
               m_services.splashWait);
    // The option fields are restored before the rows are read.
    m_binding->restore(m_services.desktopFolder);
    m_images->appendAll(imagelist::readImageList(*m_gallery));
    // The history is read only after the rows are in the list, since it is read against *m_images.
    if (!m_services.listHistoryFile.isEmpty())
        imagelist::readListHistory(*m_history, *m_images, m_services.listHistoryFile);
    // Created only after the list is filled, so it never sees the load itself; before this point
    // the save callback given to GalleryCommands writes the list directly.
    m_autosave = std::make_unique<ImageListAutosave>(*m_images, *m_gallery,
                                                     ImageListAutosave::kDefaultDelay);
    // A failed save is only reported; the reason is the text the autosave passes, put into
    // kListNotSavedText.
    connect(m_autosave.get(), &ImageListAutosave::notSaved, this, [this](const QString &reason) {
        m_services.messages.warning(QString::fromLatin1(core::kProductName),
                                    QString::fromLatin1(kListNotSavedText).arg(reason));
    });
}

// Asking happens only while a build runs; answering No ignores the event, so the window stays open
// and the build goes on.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_runner->isRunning()
        && !m_services.messages.ask(QString::fromLatin1(core::kProductName),
                                    QString::fromLatin1(kStopAndClose),
                                    platform::MessageBoxes::Question::YesOrNo)) {
        event->ignore();
        return;
    }
    // A report the build is waiting on is dropped unseen, here and in the events run below.
    m_runner->cancel();
    m_walk->abandon(); // a folder still being walked adds nothing to the list saved now
    // A maximized or full-screen window keeps the place it had before.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_services.settings.write(QString::fromLatin1(core::kKeyWindowPlacement),
                                  placementText(QRect(pos(), size())));
    // The list, then its history: losing the history costs no row, as a history not
    // written is only ignored at the next start, like one beside a list that was not saved.
    m_galleries->storeCurrent();
    QCoreApplication::processEvents();
    event->accept();
}

void MainWindow::connectCommands()
{
    // The backend comes first: the SettingsStore below wraps it, and both the binding and the list
    // read and write through that store.
    m_galleryBackend = std::make_unique<GalleryBackend>(m_services.settings);
    m_gallery = std::make_unique<core::SettingsStore>(*m_galleryBackend);
    connect(m_galleryBackend.get(), &GalleryBackend::notSaved, this, [this](const QString &why) {
        m_services.messages.warning(QString::fromLatin1(core::kProductName),
                                    QString::fromLatin1(kDocumentNotSavedText).arg(why));
    });
    // Needs m_cursors, so buildPointerFeedback must already have run.
    m_binding = std::make_unique<OptionsBinding>(
        *m_options, OptionsBinding::Services{*m_gallery, m_services.messages,
                                             m_services.colors, m_services.folders, *m_cursors,
                                             *m_errors});
    m_buildReports = std::make_unique<BuildReports>(m_services.messages);
    // Reports, runner and build are made in this order because each is handed the ones before it.
    m_runner = std::make_unique<BuildRunner>(*m_buildReports);
    m_build = std::make_unique<BuildCommand>(
        *m_binding, *m_images, *m_runner,
        BuildCommand::Services{m_services.messages, *m_buildReports, *m_cursors, m_services.shell,
                               m_services.pictures, m_services.buildJobs,
                               [] {
                                   // Reads the keyboard state each time the build asks, not once
                                   // here.
                                   return QGuiApplication::keyboardModifiers().testFlag(
                                       Qt::ShiftModifier);
                               },
                               [this] { return m_galleryBackend->documentPath(); }});
    connect(m_startButton, &QPushButton::clicked, m_build.get(), &BuildCommand::run);
    // Pressed once is enough; Start comes back when the build has stopped.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // runningChanged(false) leaves Cancel disabled; the next build's runningChanged(true)
        // enables it again.
        m_cancelButton->setEnabled(false);
        m_build->cancel();
    });
    // The build's progress goes straight into the bar, whose range buildRightColumn sets to
    // 0..100.
    connect(m_build.get(), &BuildCommand::progressChanged, m_progressBar, &QProgressBar::setValue);
    connect(m_build.get(), &BuildCommand::progressTextChanged, m_progressLine, &QLabel::setText);
    // Start and Cancel swap with each build: running disables Start and enables Cancel, stopping
    // does the reverse.
    connect(m_build.get(), &BuildCommand::runningChanged, this, [this](bool running) {
        m_startButton->setEnabled(!running);
        m_cancelButton->setEnabled(running);
    });
    // Set up before the gallery commands; it also fills m_listActions for buildMenus.
    connectListCommands();
    m_galleries = std::make_unique<GalleryCommands>(GalleryCommands::Services{
        m_services.settings, *m_galleryBackend, *m_binding, *m_images, *m_history,
        m_services.prompt, m_services.files, m_services.messages, m_services.shell,
        [this] {
            // A null m_autosave means startUp has not run yet.
            if (m_autosave)
                m_autosave->flush();
            else
                imagelist::writeImageList(*m_gallery, m_images->entries());
        },
        m_services.listHistoryFile, m_services.desktopFolder, m_services.picturesFolder,
        m_services.documentsFolder});
    // Every galleryChanged retitles the window with the gallery's current name.
    connect(m_galleries.get(), &GalleryCommands::galleryChanged, this,
            [this] { setWindowTitle(m_galleries->windowTitle()); });
}

void MainWindow::buildMenus()
{
    // The struct is filled in its declared field order; m_listActions is copied here, so it must
    // already be set by connectListCommands.
    WindowMenuCommands commands{
        [this] { m_galleries->newGallery(); },
        [this] { m_galleries->openGallery(); },
        [this] { return m_galleries->recentGalleries(); },
        [this](const QString &path) { m_galleries->open(path); },
        [this] { m_galleries->saveGalleryAs(); },
        [this] { m_galleries->openGalleryFolder(); },
        [this] { close(); },
        m_listActions,
        {m_moveUpButton, m_moveDownButton, m_addFilesButton, m_addFolderButton,
         m_clearListButton, m_clearTitlesButton, m_clearCaptionsButton},
        [this] { m_listView->selectAll(); },
        [this] { showShortcuts(m_services.messages); },
        [this] { showAbout(m_services.messages); }};
    QMenuBar *bar = buildWindowMenus(*this, commands);
    // layout() is the window's own layout from scrollWhenTooSmall, so the bar stays above the
    // scrolled contents and never scrolls away.
    layout()->setMenuBar(bar);
    // The bar comes above the controls: the window grows by it, so they keep their room.
    resize(width(), height() + bar->sizeHint().height());
}

void MainWindow::connectListCommands()
{
    // While a folder tree is read, the progress bar runs as a busy indicator next to the
    // hourglass; it gets back whatever a build had shown in it when the walk ends.
    m_walk = std::make_unique<imagelist::PumpingWalkObserver>(imagelist::PumpingWalkObserver::Hooks{
        [this] {
            m_cursors->setPointer(platform::Pointer::Busy);
            // Saved first, since QProgressBar resets a value that falls outside its new range.
            m_progressBeforeWalk = m_progressBar->value();
            // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a value.
            m_progressBar->setRange(0, 0);
        },
        [this] {
            m_cursors->setPointer(platform::Pointer::Default);
            m_progressBar->setRange(0, 100);
            // A build that had reached 40 shows 40 again once the walk ends.
            m_progressBar->setValue(m_progressBeforeWalk);
        },
        {}});
    // Before the add commands: they are handed m_words and m_walk, which would otherwise still be
    // null.
    connectPhotoWords();
    m_adds = std::make_unique<imagelist::AddCommands>(
        *m_images, imagelist::AddCommands::Seams{&m_services.files, &m_services.prompt,
                                                 &m_services.folders, &m_services.messages,
                                                 m_errors.get(), m_walk.get(), m_words.get()});
    m_edits = std::make_unique<imagelist::EditCommands>(*m_images, *m_listView, m_errors.get());
    // The lambdas below keep the command objects themselves, not the window.
    imagelist::AddCommands *adds = m_adds.get();
    imagelist::EditCommands *edits = m_edits.get();
    connect(m_addFilesButton, &QPushButton::clicked, this, [adds] { adds->addImageFiles(); });
    connect(m_addFolderButton, &QPushButton::clicked, this,
            [adds] { adds->addAllFilesInFolder(); });
    // The button and the list's Edit command share editSelectedRow, so both get the same pointer
    // setup for the editor.
    connect(m_editCaptionButton, &QPushButton::clicked, this, &MainWindow::editSelectedRow);
    connect(m_clearListButton, &QPushButton::clicked, this, [edits] { edits->clearList(); });
    connect(m_clearTitlesButton, &QPushButton::clicked, this, [edits] { edits->clearTitles(); });
    connect(m_clearCaptionsButton, &QPushButton::clicked, this,
            [edits] { edits->clearCaptions(); });
    connect(m_moveUpButton, &QPushButton::clicked, this, [edits] { edits->moveUp(); });
    connect(m_moveDownButton, &QPushButton::clicked, this, [edits] { edits->moveDown(); });
    connect(m_listView, &imagelist::ImageListView::filesDropped, this,
            [adds](const QStringList &paths) { adds->addDropped(paths); });
    // The three callbacks are the list menu's Edit, Remove and read-words commands; reading words
    // here covers only the selected rows.
    m_listActions = installListUndoControls(
        *m_listView, *m_history, *m_undoNotice, *m_undoButton, [this] { editSelectedRow(); },
        [edits] { edits->removeSelected(); },
        [this] { m_words->fillRows(m_images->selectedPositions()); });
    m_sorts = std::make_unique<imagelist::SortCommands>(
        *m_images, [](const QString &path) { return gallery::readRowMetadata(path).taken; });
    installListSortMenu(*m_listView, *m_sorts);
}

void MainWindow::connectPhotoWords()
{
    // Each photo's title and caption come from its metadata; the last callback reads the check box
    // each time it is called, so its current tick is what counts.
    m_words = std::make_unique<imagelist::PhotoWordsFill>(
        *m_images,
        [](const QString &path) {
            const pictures::PhotoMetadata read = gallery::readRowMetadata(path);
            return imagelist::PhotoWords{read.title, read.caption};
        },
        [this] { return m_options->readMetadata()->isChecked(); });
    connect(m_words.get(), &imagelist::PhotoWordsFill::progressChanged, this,
            [this](const QString &line) {
                // The end of a reading clears only its own line, never an offer.
                if (line.isEmpty() && !m_cancelWordsButton->isVisible())
                    return;
                // Any progress, including the end of a reading, replaces a pending offer.
                m_readWordsButton->hide();
                m_wordsLine->setText(line);
                m_wordsLine->setVisible(!line.isEmpty());
                m_cancelWordsButton->setVisible(!line.isEmpty());
            });
    connect(m_words.get(), &imagelist::PhotoWordsFill::wordsOffered, this,
            [this](const QString &notice) {
                m_wordsLine->setText(notice);
                m_wordsLine->show();
                m_readWordsButton->show();
            });
    connect(m_readWordsButton, &QPushButton::clicked, this, [this] {
        // The offer disappears as soon as it is taken; progress lines from the reading then fill
        // the row again.
        m_readWordsButton->hide();
        m_wordsLine->hide();
        // An empty set of positions, unlike the menu's command, which passes the selected rows.
        m_words->fillRows({});
    });
    // Cancel goes straight to the reading; its end then clears the row through progressChanged as
    // above.
    connect(m_cancelWordsButton, &QPushButton::clicked, m_words.get(),
            &imagelist::PhotoWordsFill::cancel);
}

void MainWindow::editSelectedRow()
{
    // The editor follows the window's pointer rule on its own: the hand over "Save" and
    // "Cancel", the default pointer elsewhere. Both live exactly as long as the dialog runs.
    std::unique_ptr<platform::QtCursors> cursors;
    std::unique_ptr<PointerFeedback> feedback;
    // Only buttons already in the dialog when the callback runs get the hand rule.
    imagelist::CaptionDialog::editSelectedRow(
        *m_images, m_services.messages, m_errors.get(), this, [&](QDialog &dialog) {
            // Parented to the dialog and using the hand cursor from the program folder, like the
            // main window after startUp.
            cursors = std::make_unique<platform::QtCursors>(
                &dialog, platform::QtCursors::handCursor(m_services.programFolder));
            feedback = std::make_unique<PointerFeedback>(dialog, *cursors);
            const auto buttons = dialog.findChildren<QPushButton *>();
            for (QPushButton *button : buttons)
                feedback->setRule(button, PointerFeedback::Rule::Hand);
        });
}

QGroupBox *MainWindow::buildImagesFrame()
{
    auto *frame = new QGroupBox(tr("Image(s)"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // Thumbnails are decoded by decodeToFit at the size the view asks for.
    m_listView = new imagelist::ImageListView(
        *m_images, m_services.programFolder,
        [](const QString &path, QSize pixels) { return pictures::decodeToFit(path, pixels); },
        frame);
    m_listView->setAlternatingRowColors(true);
    m_listView->setMinimumSize(360, 160);

    m_moveUpButton = makeButton("PushButton12", tr("Move Up"), 'u', frame);
    m_moveDownButton = makeButton("PushButton11", tr("Move Down"), 'd', frame);
    m_addFilesButton = makeButton("PushButton1", tr("Add Image File(s)"), 'a', frame);
    m_addFolderButton = makeButton("PushButton3", tr("Add All File(s) In Folder"), 'f', frame);
    m_editCaptionButton = makeButton("PushButton2", tr("Edit Title and Caption"), 'e', frame);
    m_clearListButton = makeButton("PushButton6", tr("Clear Entire List"), 'l', frame);
    m_clearTitlesButton = makeButton("PushButton7", tr("Clear All Titles"), 't', frame);
    m_clearCaptionsButton = makeButton("PushButton8", tr("Clear All Captions"), 'c', frame);

    auto *moves = new QVBoxLayout;
    moves->addWidget(m_moveUpButton);
    moves->addWidget(m_moveDownButton);
    // The stretch keeps Move Up and Move Down at the top beside the list.
    moves->addStretch(1);

    auto *commands = new QGridLayout;
    commands->addWidget(m_addFilesButton, 0, 0);
    commands->addWidget(m_addFolderButton, 0, 1);
    commands->addWidget(m_editCaptionButton, 1, 0);
    commands->addWidget(m_clearListButton, 1, 1);
    commands->addWidget(m_clearTitlesButton, 2, 0);
    commands->addWidget(m_clearCaptionsButton, 2, 1);

    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_listView, 1);
    listRow->addLayout(moves);
    // Plain text, so a file name in the notice is never read as markup.
    m_undoNotice = new QLabel(frame);
    m_undoNotice->setObjectName(QStringLiteral("UndoNotice"));
    m_undoNotice->setTextFormat(Qt::PlainText);
    // No caption and no Alt letter here; installListUndoControls is given this button along with
    // the notice.
    m_undoButton = makeButton("UndoListStep", QString(), 0, frame);
    // No jump when shown: the line is as tall as the button it shows beside the notice.
    m_undoNotice->setMinimumHeight(m_undoButton->sizeHint().height());
    auto *noticeRow = new QHBoxLayout;
    noticeRow->addWidget(m_undoNotice, 1);
    noticeRow->addWidget(m_undoButton);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(listRow, 1);
    layout->addLayout(noticeRow);
    // From top to bottom: list, undo notice, words row, command buttons, then the read-metadata
    // check box.
    layout->addLayout(buildWordsRow(frame));
    layout->addLayout(commands);
    // addWidget moves the options panel's check box into this frame.
    layout->addWidget(m_options->readMetadata());
    return frame;
}

// Hidden until photos are read for their words or carry words that were not read.
QHBoxLayout *MainWindow::buildWordsRow(QWidget *frame)
{
    m_wordsLine = new QLabel(frame);
    m_wordsLine->setObjectName(QStringLiteral("WordsLine"));
    m_wordsLine->setTextFormat(Qt::PlainText);
    m_readWordsButton = makeButton("ReadWords", QString::fromUtf8(imagelist::kReadWordsCommand),
                                   'r', frame);
    m_cancelWordsButton = makeButton("CancelWords", QString::fromUtf8(imagelist::kReadWordsCancel),
                                     0, frame);
    // Casting each to QWidget* gives the initializer list a single element type.
    for (QWidget *widget : {static_cast<QWidget *>(m_wordsLine),
                            static_cast<QWidget *>(m_readWordsButton),
                            static_cast<QWidget *>(m_cancelWordsButton)})
        widget->hide();
    auto *row = new QHBoxLayout;
    row->addWidget(m_wordsLine, 1);
    row->addWidget(m_readWordsButton);
    row->addWidget(m_cancelWordsButton);
    return row;
}

QWidget *MainWindow::buildRightColumn()
{
    auto *column = new QWidget(this);
    // The option fields keep their natural width; the image list takes what is left.
    column->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_options);
    // The stretch pushes Start, the progress bar and its line to the bottom of the column.
    layout->addStretch(1);
    m_startButton = makeButton("PushButton4", tr("Start Creating Photo Gallery"), 's', column);
    // Half as tall again as usual: a hint of 30 pixels gives 45; integer division rounds 25 down
    // to 37.
    m_startButton->setMinimumHeight(m_startButton->sizeHint().height() * 3 / 2);
    layout->addWidget(m_startButton);
    m_progressBar = new QProgressBar(column);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    // 0 to 100 is also what the folder walk's end hook restores.
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    m_progressLine = new QLabel(column);
    m_progressLine->setObjectName(QStringLiteral("ProgressLine"));
    m_progressLine->setTextFormat(Qt::PlainText);
    m_cancelButton = makeButton("CancelBuild", QString::fromLatin1(kCancelBuild), 0, column); // Esc
    // The Esc shortcut fires only while the button is enabled, that is while a build runs.
    m_cancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
    // Starts disabled; runningChanged(true) enables it.
    m_cancelButton->setEnabled(false);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progressLine, 1);
    progressRow->addWidget(m_cancelButton);
    layout->addLayout(progressRow);
    return column;
}

// The hand over the eleven command buttons and Cancel, no change over the size fields, the
// swatch and the progress bar, the default pointer everywhere else in the window.
void MainWindow::buildPointerFeedback()
{
    // Qt's pointing hand until startUp swaps in the program folder's cursor.
    m_cursors = std::make_unique<platform::QtCursors>(this, QCursor(Qt::PointingHandCursor));
    m_pointerFeedback = std::make_unique<PointerFeedback>(*this, *m_cursors);
    // findChildren searches the whole widget tree, so the buttons inside the frames and the right
    // column are found; buttons made after this call get no rule.
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        m_pointerFeedback->setRule(button, PointerFeedback::Rule::Hand);
    for (QWidget *keep : {static_cast<QWidget *>(m_options->thumbnailHeight()),
                          static_cast<QWidget *>(m_options->thumbnailWidth()),
                          static_cast<QWidget *>(m_options->previewWidth()),
                          static_cast<QWidget *>(m_options->previewHeight()),
                          static_cast<QWidget *>(m_options->swatch()),
                          static_cast<QWidget *>(m_progressBar)})
        m_pointerFeedback->setRule(keep, PointerFeedback::Rule::Keep);
}

// m_walk is set in connectListCommands during construction, so the reference is valid from then
// until the window's members are destroyed.
imagelist::FolderWalkObserver &MainWindow::folderWalk() const
{
    return *m_walk;
}

} // namespace app
