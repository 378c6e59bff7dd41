// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktopapp.h"
#include "cli/commandline.h"
#include "cli/userstoredstate.h"
#include "pictures/pictureprocess.h"

int main(int argc, char **argv)
{
    // Before any thread exists; the window's builds and the command line's alike need it.
    pictures::preparePictureProcess();
    // Command-line commands run before any QApplication exists, so they need no display.
    if (cli::isCommandLineInvocation(argc, argv))
        return cli::runCommandLine(argc, argv, cli::loadUserStoredState);
    return app::runDesktopApp(argc, argv);
}
