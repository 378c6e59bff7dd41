// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktopapp.h"

#include "app/dialogstartfolder.h"
#include "app/mainwindow.h"
#include "app/makersite.h"
#include "app/messages.h"
#include "app/singleinstance.h"
#include "app/splashwindow.h"
#include "core/product.h"
#include "core/settingsstore.h"
#include "imagelist/storedlisthistory.h"
#include "pictures/scaledpicturewriter.h"
#include "platform/desktopfolder.h"
#include "platform/programfolder.h"
#include "platform/qsettingsbackend.h"
#include "platform/qtcolordialogsdialog.h"
#include "platform/qtfileopendialog.h"
#include "platform/qtfolderpickerdialog.h"
#include "platform/qtmessageboxesdialog.h"
#include "platform/qtshell.h"
#include "platform/qttextpromptdialog.h"

#include <QApplication>
#include <QStandardPaths>
#include <QThread>

namespace app {

namespace {

void comeForward(QWidget &window)
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    // Raising and activating after show brings the window in front of the second start's caller.
    window.raise();
    window.activateWindow();
}

} // namespace

int runDesktopApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(core::kProductName));
    // Before the settings are opened: a second start touches none of them.
    SingleInstance instance(core::userSettingsFileName());
    // A second start hands over to the running one and exits with 0, before any dialog or settings
    // file is touched.
    if (instance.claim() == SingleInstance::Start::HandedOver)
        return 0;

    // The dialogs open application-modal: they exist before the window they serve.
    platform::QtMessageBoxesDialog messages(nullptr);
    platform::QtColorDialogsDialog colors(nullptr);
    // Gives the folder and file dialogs DialogStartFolder's functions, so they share one
    // last-chosen folder.
    const platform::DialogFolderMemory dialogFolder{&DialogStartFolder::current,
                                                    &DialogStartFolder::remember};
    platform::QtFolderPickerDialog folders(nullptr, dialogFolder);
    platform::QtFileOpenDialog files(nullptr, dialogFolder);
    platform::QtTextPromptDialog prompt(nullptr);
    platform::QtShell shell;
    pictures::ScaledPictureWriter pictures;

    // Problems opening the settings become a single warning, and start-up continues with the store
    // that was opened.
    core::OpenedSettingsFiles opened = core::openUserSettings();
    core::SettingsStore settings(*opened.backend);
    if (!opened.problems.empty())
        messages.warning(QString::fromLatin1(core::kProductName),
                         core::settingsProblemsText(opened.problems));
    // Before the window restores its fields: a field written back while the list is still
    // inside the settings file would rewrite the whole list with it.
    opened.backend->moveListToItsFile();

    // The window holds references to the locals above; they were declared earlier in this scope,
    // so they are destroyed after the window.
    MainWindow window({settings, messages, colors, folders, files, prompt, shell, pictures,
                       platform::programFolder(), platform::desktopFolder(),
                       app::drawOneToHundred, SplashWindow::kWait,
                       QThread::idealThreadCount(),
                       imagelist::historyFileFor(opened.backend->fileName()),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)});
    // A later start's request brings this window forward, even if it was minimised.
    QObject::connect(&instance, &SingleInstance::comeForwardRequested, &window,
                     [&window] { comeForward(window); });
    // The start-up runs before the window is first shown.
    window.startUp();
    window.show();
    return QApplication::exec();
}

} // namespace app
