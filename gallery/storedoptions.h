// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingsstore.h"
#include "gallery/galleryoptions.h"

#include <QString>

namespace gallery {

// The thirteen options as the window restores them. Sizes come back as stored, letters
// included; "Disable Full Image" is 1 only when it reads as the whole number 1, as
// "Page Style" is Modern only for 1, and a "Background Color" that is not a whole number
// gives white. "Picture Format" is JPEG for 1 and WebP for 2, "Picture Quality" a whole number
// from 1 to 100, "Keep Proportions" on only for 1; anything else gives BMP, 85 and off.
// Without a stored output folder the desktop folder is used.
GalleryOptions readGalleryOptions(const core::SettingsStore &store, const QString &desktopFolder);

} // namespace gallery
