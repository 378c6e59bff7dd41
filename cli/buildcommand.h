// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/storedstate.h"

#include <QStringList>

namespace cli {

// "albrivo build ...": args are the words after "build". Prints input problems and
// returns 2 without writing anything, prints every error report and returns 1 when a
// step failed, prints "Done." and returns 0 otherwise. Needs a QCoreApplication.
int runBuildCommand(const QStringList &args, const StoredStateLoader &loadStoredState);

} // namespace cli
