// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/storedstate.h"

namespace cli {

// The window's options and image list from the user's settings file, for
// "albrivo build --from-settings". nullopt when there is no settings file, when it holds
// none of the gallery's keys, or (after saying why on standard error) when it could not be
// read. Needs the QCoreApplication.
std::optional<StoredState> loadUserStoredState();

} // namespace cli
