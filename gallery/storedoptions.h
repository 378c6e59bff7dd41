// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingsstore.h"
#include "gallery/galleryoptions.h"

#include <QString>

namespace gallery {

// The ten options as the window restores them. Sizes come back as stored, letters
// included; "Disable Full Image" is 1 only when it reads as the whole number 1, as
// "Page Style" is Modern only for 1, and a "Background Color" that is not a whole number
// gives white. Without a stored output folder the desktop folder is used.
GalleryOptions readGalleryOptions(const core::SettingsStore &store, const QString &desktopFolder);

} // namespace gallery
