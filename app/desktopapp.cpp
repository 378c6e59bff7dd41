// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktopapp.h"

#include "app/mainwindow.h"
#include "app/messages.h"

#include <QApplication>

namespace app {

int runDesktopApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kProductName));
    MainWindow window;
    window.show();
    return QApplication::exec();
}

} // namespace app
