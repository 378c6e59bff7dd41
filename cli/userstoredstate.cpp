// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/userstoredstate.h"

#include "app/settingsstore.h"
#include "platform/desktopfolder.h"

#include <cstdio>

namespace cli {

std::optional<StoredState> loadUserStoredState()
{
    platform::OpenedSettings opened = app::openUserSettings();
    if (opened.problem) {
        // Building from defaults instead would surprise; the user asked for the stored gallery.
        std::fprintf(stderr, "--from-settings: %s\n",
                     app::settingsProblemText(*opened.problem).toLocal8Bit().constData());
        return std::nullopt;
    }
    if (!opened.backend)
        return std::nullopt;
    const app::SettingsStore store(*opened.backend);
    return StoredState{app::readGalleryOptions(store, platform::desktopFolder()),
                       app::readImageList(store)};
}

} // namespace cli
