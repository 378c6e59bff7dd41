// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "imagelist/imageentry.h"

#include <functional>
#include <optional>
#include <vector>

namespace cli {

// What the window keeps between runs: its option fields and its image list.
struct StoredState
{
    gallery::GalleryOptions options;
    std::vector<imagelist::ImageEntry> images;
};

// Reads the stored state for "--from-settings"; nullopt when nothing is stored. Called
// after the application object exists. An empty loader means this build has no store.
using StoredStateLoader = std::function<std::optional<StoredState>()>;

} // namespace cli
