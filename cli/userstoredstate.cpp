// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/userstoredstate.h"

#include "core/settingsstore.h"
#include "gallery/storedoptions.h"
#include "imagelist/storedimagelist.h"
#include "platform/desktopfolder.h"

#include <cstdio>

namespace cli {

std::optional<StoredState> loadUserStoredState()
{
    platform::OpenedSettings opened = core::openUserSettings();
    if (opened.problem) {
        // Building from defaults instead would surprise; the user asked for the stored gallery.
        std::fprintf(stderr, "--from-settings: %s\n",
                     core::settingsProblemText(*opened.problem).toLocal8Bit().constData());
        return std::nullopt;
    }
    if (!opened.backend)
        return std::nullopt;
    const core::SettingsStore store(*opened.backend);
    return StoredState{gallery::readGalleryOptions(store, platform::desktopFolder()),
                       imagelist::readImageList(store)};
}

} // namespace cli
