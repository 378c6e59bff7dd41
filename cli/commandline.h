// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace cli {

// True when the arguments ask for a command-line command rather than the window.
bool isCommandLineInvocation(int argc, char **argv);

// Runs the command-line command and returns the process exit code. Creates its own
// QCoreApplication, so it never needs a display.
int runCommandLine(int argc, char **argv);

} // namespace cli
