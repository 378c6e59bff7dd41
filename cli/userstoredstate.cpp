// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/userstoredstate.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/storedoptions.h"
#include "imagelist/storedimagelist.h"
#include "platform/desktopfolder.h"

#include <cstdio>

namespace cli {

namespace {

// What the window writes for a gallery. "ShowAgain" alone belongs to the splash, and a
// settings file holding only that has no gallery to build.
bool holdsAGallery(const core::SettingsStore &store)
{
    for (const gallery::Option *option : gallery::galleryOptionTable()) {
        if (store.contains(option->keyText()))
            return true;
    }
    return store.contains(QString::fromLatin1(core::kKeyImages));
}

} // namespace

std::optional<StoredState> loadUserStoredState()
{
    core::OpenedSettingsFiles opened = core::openUserSettings();
    if (!opened.problems.empty()) {
        // Building from defaults instead would surprise; the user asked for the stored gallery.
        std::fprintf(stderr, "--from-settings: %s\n",
                     core::settingsProblemsText(opened.problems).toLocal8Bit().constData());
        return std::nullopt;
    }
    if (!opened.backend)
        return std::nullopt;
    const core::SettingsStore store(*opened.backend);
    if (!holdsAGallery(store))
        return std::nullopt;
    return StoredState{gallery::readGalleryOptions(store, platform::desktopFolder()),
                       imagelist::readImageList(store)};
}

} // namespace cli
