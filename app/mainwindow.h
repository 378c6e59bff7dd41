// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QGroupBox;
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
class PumpingWalkObserver;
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
class BuildRunner;
class ErrorReportSink;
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
    platform::QtCursors &pointer() const { return *m_cursors; }
    imagelist::FolderWalkObserver &folderWalk() const;
    SplashWindow *splash() const { return m_splash; }

protected:
    // Form_QueryUnload: stores the image list, lets pending events run once, never cancels.
    void closeEvent(QCloseEvent *event) override;

private:
    QGroupBox *buildImagesFrame();
    QWidget *buildRightColumn();
    void buildPointerFeedback();
    void connectCommands();
    void connectListCommands();

    MainWindowServices m_services;
    imagelist::ImageList *m_images;
    OptionsPanel *m_options;
    imagelist::ImageListView *m_listView1 = nullptr;
    QPushButton *m_pushButton4 = nullptr;
    QProgressBar *m_progressBar1 = nullptr;
    SplashWindow *m_splash = nullptr;
    std::unique_ptr<platform::QtCursors> m_cursors;
    std::unique_ptr<ErrorReportSink> m_errors;
    PointerFeedback *m_pointerFeedback = nullptr;
    OptionsBinding *m_binding = nullptr;
    BuildRunner *m_runner = nullptr;
    BuildCommand *m_build = nullptr;
    ImageListAutosave *m_autosave = nullptr;
    std::unique_ptr<imagelist::PumpingWalkObserver> m_walk;
    int m_progressBeforeWalk = 0;
    std::unique_ptr<imagelist::AddCommands> m_adds;
    std::unique_ptr<imagelist::EditCommands> m_edits;
};

} // namespace app
