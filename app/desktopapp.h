// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace app {

// Starts the window: creates the application, the real platform services and Form1, runs
// the start-up and the event loop. Returns the process exit code.
int runDesktopApp(int argc, char **argv);

} // namespace app
