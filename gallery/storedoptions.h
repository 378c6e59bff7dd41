// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingsstore.h"
#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"

#include <QString>

namespace gallery {

// An option's value as the settings hold it. Text kinds come back as stored, letters
// included, and an absent folder is `desktopFolder`. Anything this program cannot have
// written (an on/off value other than the whole number 1, a number out of range, a choice
// it does not know, a colour that is not a whole number) gives the fallback rather than a
// gallery the user never asked for.
OptionValue readStoredOption(const core::SettingsStore &store, const Option &option,
                             const QString &desktopFolder);

// Every option of `table` as stored.
GalleryOptions readGalleryOptions(const core::SettingsStore &store, const QString &desktopFolder,
                                  const OptionTable &table = galleryOptionTable());

// The text an option's value is stored as: text kinds as they are, on/off as "1" or "0",
// the others as their decimal number.
QString storedText(const OptionValue &value);

} // namespace gallery
