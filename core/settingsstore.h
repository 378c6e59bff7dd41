// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingsfiles.h"
#include "platform/qsettingsbackend.h"
#include "platform/settingsbackend.h"

#include <QString>

#include <optional>

namespace core {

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
    // Why the last write failed: the file and the system's reason.
    QString errorString() const { return m_backend.errorString(); }

    // A value stored as decimal text, optionally signed, blanks around it ignored: what the
    // window itself writes. Anything else (only a hand edit or a damaged file can store it)
    // is absent.
    std::optional<int> readWholeNumber(const QString &key) const;

private:
    platform::SettingsBackend &m_backend;
};

// <config>/Tarnwick/Albrivo.conf, the user's settings file.
QString userSettingsFileName();

// Opens the user's settings files (<config>/Tarnwick/Albrivo.conf and the image list's
// file beside it). When a file could not be read, the result carries the problem to tell
// the user once; the store then starts from the defaults (or an empty list) and the bad
// file has been kept beside it. Moves nothing: see SettingsFiles::moveListToItsFile().
OpenedSettingsFiles openUserSettings();

// A sentence for the user about an unreadable settings file.
QString settingsProblemText(const platform::SettingsFileProblem &problem);
// The same about the image list's file.
QString imageListProblemText(const platform::SettingsFileProblem &problem);
// Everything to tell about the files that could not be read, in one text; empty when
// there is nothing to tell.
QString settingsProblemsText(const std::vector<SettingsFilesProblem> &problems);

// "ShowAgain" as the splash reads it: true when it is the number 0 or absent.
bool splashWanted(const SettingsStore &store);

} // namespace core
