// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktopapp.h"

#include "app/mainwindow.h"
#include "app/messages.h"
#include "app/settingsstore.h"
#include "app/splashwindow.h"
#include "gallery/fastpicturewriter.h"
#include "platform/desktopfolder.h"
#include "platform/makersite.h"
#include "platform/qsettingsbackend.h"
#include "platform/qtcolordialogsdialog.h"
#include "platform/qtfileopendialog.h"
#include "platform/qtfolderpickerdialog.h"
#include "platform/qtmessageboxesdialog.h"
#include "platform/qtshell.h"
#include "platform/qttextpromptdialog.h"

#include <QApplication>
#include <QThread>

namespace app {

int runDesktopApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProductName));

    // The dialogs open application-modal: they exist before the window they serve.
    platform::QtMessageBoxesDialog messages(nullptr);
    platform::QtColorDialogsDialog colors(nullptr);
    platform::QtFolderPickerDialog folders(nullptr);
    platform::QtFileOpenDialog files(nullptr);
    platform::QtTextPromptDialog prompt(nullptr);
    platform::QtShell shell;
    gallery::FastPictureWriter pictures;

    platform::OpenedSettings opened = openUserSettings();
    SettingsStore settings(*opened.backend);
    if (opened.problem)
        messages.warning(QString::fromLatin1(kProductName), settingsProblemText(*opened.problem));

    MainWindow window({settings, messages, colors, folders, files, prompt, shell, pictures,
                       QCoreApplication::applicationDirPath(), platform::desktopFolder(),
                       platform::drawOneToHundred, SplashWindow::kWait,
                       QThread::idealThreadCount()});
    window.startUp();
    window.show();
    return QApplication::exec();
}

} // namespace app
