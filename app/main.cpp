// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"
#include "cli/userstoredstate.h"

int main(int argc, char **argv)
{
    // Command-line commands run before any QApplication exists, so they need no display.
    return cli::runCommandLine(argc, argv, cli::loadUserStoredState);
}
