// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/storedstate.h"

namespace cli {

// The window's options and image list from the user's settings file, for
// "albrivo build --from-settings". nullopt (after saying why on standard error) when the
// file could not be read. Needs the QCoreApplication.
std::optional<StoredState> loadUserStoredState();

} // namespace cli
