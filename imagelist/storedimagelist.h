// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingsstore.h"
#include "imagelist/imageentry.h"

#include <vector>

namespace imagelist {

// The rows stored under "Images", in stored order.
std::vector<ImageEntry> readImageList(const core::SettingsStore &store);
// False when the rows could not be stored.
bool writeImageList(core::SettingsStore &store, const std::vector<ImageEntry> &rows);

} // namespace imagelist
