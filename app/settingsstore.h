// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "imagelist/imageentry.h"
#include "platform/qsettingsbackend.h"
#include "platform/settingsbackend.h"

#include <QString>

#include <vector>

namespace app {

// The application's persistent state: text values under the keys of settingskeys.h, all in
// the one section. Reads give the stored text or the caller's default; every write reaches
// the storage before it returns. Knows nothing about widgets. Use from one thread.
class SettingsStore
{
public:
    explicit SettingsStore(platform::SettingsBackend &backend);

    QString read(const QString &key, const QString &defaultValue = {}) const;
    bool contains(const QString &key) const;
    // False when the value could not be stored; nothing is shown to the user.
    bool write(const QString &key, const QString &value);

    static QString encodeImageList(const std::vector<imagelist::ImageEntry> &rows);
    static std::vector<imagelist::ImageEntry> decodeImageList(const QString &text);

private:
    platform::SettingsBackend &m_backend;
};

// Opens the user's settings file (<config>/Tarnwick/Albrivo.conf). When the file could not
// be read, the result carries the problem to tell the user once; the store then starts
// from the defaults and the bad file has been kept beside it.
platform::OpenedSettings openUserSettings();

// A sentence for the user about an unreadable settings file.
QString settingsProblemText(const platform::SettingsFileProblem &problem);

// The nine options as the window restores them. Sizes come back as stored, letters
// included; "Disable Full Image" is 1 only when it reads as the whole number 1, and a
// "Background Color" that is not a whole number gives white.
gallery::GalleryOptions readGalleryOptions(const SettingsStore &store,
                                           const QString &desktopFolder);

// True when any of the nine options or the image list has ever been stored: the command
// line's "--from-settings" has nothing to build from otherwise.
bool hasStoredGallery(const SettingsStore &store);

// The rows stored under "Images", in stored order.
std::vector<imagelist::ImageEntry> readImageList(const SettingsStore &store);
bool writeImageList(SettingsStore &store, const std::vector<imagelist::ImageEntry> &rows);

// "ShowAgain" as the splash reads it: true when it is the number 0 or absent.
bool splashWanted(const SettingsStore &store);

} // namespace app
