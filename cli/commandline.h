// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/storedstate.h"

namespace cli {

// True when the first argument is "build", "--help" or "--version". Everything else,
// Qt's own options such as -style or -platform included, belongs to the window.
bool isCommandLineInvocation(int argc, char **argv);

// Runs the command-line command and returns the process exit code. Creates its own
// QCoreApplication, so it never needs a display. loadStoredState serves
// "build --from-settings"; without it that option is refused.
int runCommandLine(int argc, char **argv, const StoredStateLoader &loadStoredState = {});

} // namespace cli
