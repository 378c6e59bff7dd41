// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/listundocontrols.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

namespace pictures {
class PictureWriter;
}

namespace imagelist {
class AddCommands;
class EditCommands;
class ImageList;
class ImageListView;
class FolderWalkObserver;
class ListHistory;
class PhotoWordsFill;
class PumpingWalkObserver;
class SortCommands;
} // namespace imagelist

namespace platform {
class ColorDialogs;
class FileDialogs;
class FolderPicker;
class MessageBoxes;
class QtCursors;
class Shell;
class TextPrompt;
} // namespace platform

namespace core {
class SettingsStore;
}

namespace app {

class BuildCommand;
class BuildReports;
class BuildRunner;
class ErrorReportSink;
class GalleryBackend;
class GalleryCommands;
class ImageListAutosave;
class OptionsBinding;
class OptionsPanel;
class PointerFeedback;
class SplashWindow;

// What Form1 needs from outside; the real ones in the program, fakes in the tests.
struct MainWindowServices
{
    core::SettingsStore &settings;
    platform::MessageBoxes &messages;
    platform::ColorDialogs &colors;
    platform::FolderPicker &folders;
    platform::FileDialogs &files;
    platform::TextPrompt &prompt;
    platform::Shell &shell;
    pictures::PictureWriter &pictures;
    QString programFolder; // where "HAND-M.CUR", "x/o.cjs" and "Splash" are looked for
    QString desktopFolder; // the default output folder
    std::function<int()> makerSiteDraw;
    std::chrono::milliseconds splashWait;
    int buildJobs;
    // Where the list's undo history is kept between runs (storedlisthistory.h); empty keeps
    // it for the run only.
    QString listHistoryFile;
    QString picturesFolder;  // where New Gallery offers the gallery's folder
    QString documentsFolder; // where New Gallery and Save Gallery As… offer the document
};

// Form1, the main window: two columns of frames, the image list on the left, the option
// fields, the build button and the progress bar on the right. It builds the widgets and
// connects them; what the commands do lives in their own classes. UI thread only.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(MainWindowServices services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Form_Load: centre, caption and icon, skin, hand pointer, the maker-site draw, the
    // splash, then the option fields and the image list restored from the settings.
    void startUp();

    OptionsPanel *options() const { return m_options; }
    imagelist::ImageList &images() const { return *m_images; }
    imagelist::ListHistory &history() const { return *m_history; }
    GalleryCommands &galleries() const { return *m_galleries; }
    platform::QtCursors &pointer() const { return *m_cursors; }
    imagelist::FolderWalkObserver &folderWalk() const;
    SplashWindow *splash() const { return m_splash; }

protected:
    // Form_QueryUnload: while a build runs, asks whether to stop it and close, and stays
    // open with the build running on No; then cancels a running build (the destructor waits
    // for it), stores the image list and lets pending events run once.
    void closeEvent(QCloseEvent *event) override;

private:
    QGroupBox *buildImagesFrame();
    QHBoxLayout *buildWordsRow(QWidget *frame);
    QWidget *buildRightColumn();
    void buildPointerFeedback();
    void connectCommands();
    void connectListCommands();
    void buildMenus();
    void editSelectedRow();
    void connectPhotoWords();

    MainWindowServices m_services;

    // Widgets and the list are children of the window: ~QWidget deletes them after every
    // member below is gone.
    imagelist::ImageList *m_images;
    OptionsPanel *m_options;
    SplashWindow *m_splash;
    imagelist::ImageListView *m_listView = nullptr;
    QPushButton *m_moveUpButton = nullptr;
    QPushButton *m_moveDownButton = nullptr;
    QPushButton *m_addFilesButton = nullptr;
    QPushButton *m_addFolderButton = nullptr;
    QPushButton *m_editCaptionButton = nullptr;
    QPushButton *m_clearListButton = nullptr;
    QPushButton *m_clearTitlesButton = nullptr;
    QPushButton *m_clearCaptionsButton = nullptr;
    QPushButton *m_startButton = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progressLine = nullptr; // "Making 12 of 2,030 — about 30 s left"
    QPushButton *m_cancelButton = nullptr; // Esc; enabled while a build runs
    QLabel *m_undoNotice = nullptr; // "Removed IMG_0042.jpg — Ctrl+Z to undo"
    QPushButton *m_undoButton = nullptr; // beside the notice while it shows
    ListActions m_listActions{};
    // Under the notice while photos are read for their words, or when added photos carry
    // words that were not read: the line, and the command it offers or Cancel.
    QLabel *m_wordsLine = nullptr;
    QPushButton *m_readWordsButton = nullptr;
    QPushButton *m_cancelWordsButton = nullptr;

    // The helpers, each declared below everything it uses. C++ destroys members bottom-up,
    // so the teardown order is this list read backwards: the build command, then the
    // runner (its destructor cancels the build and waits for the worker, which reports to
    // m_buildReports and still needs the services), then the autosave (its last write reads the
    // list), and so on up to the error sink and the pointer.
    std::unique_ptr<platform::QtCursors> m_cursors;
    std::unique_ptr<ErrorReportSink> m_errors;
    std::unique_ptr<imagelist::ListHistory> m_history; // detaches from the list it outlives
    std::unique_ptr<PointerFeedback> m_pointerFeedback;
    // The gallery the fields and the list write to: the settings' one or a document.
    std::unique_ptr<GalleryBackend> m_galleryBackend; // waits for its last save
    std::unique_ptr<core::SettingsStore> m_gallery;
    std::unique_ptr<OptionsBinding> m_binding;
    std::unique_ptr<imagelist::PumpingWalkObserver> m_walk;
    int m_progressBeforeWalk = 0;
    std::unique_ptr<imagelist::PhotoWordsFill> m_words; // told of added rows by m_adds
    std::unique_ptr<imagelist::AddCommands> m_adds;
    std::unique_ptr<imagelist::EditCommands> m_edits;
    std::unique_ptr<imagelist::SortCommands> m_sorts; // waits for the dates it still reads
    std::unique_ptr<ImageListAutosave> m_autosave;
    std::unique_ptr<GalleryCommands> m_galleries;
    std::unique_ptr<BuildReports> m_buildReports;
    std::unique_ptr<BuildRunner> m_runner;
    std::unique_ptr<BuildCommand> m_build;
};

} // namespace app
