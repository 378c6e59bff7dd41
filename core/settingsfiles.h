// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qsettingsbackend.h"
#include "platform/settingsbackend.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace core {

class SettingsFiles;

// Which of the two files could not be read at start-up.
enum class SettingsFileKind { Options, ImageList };

struct SettingsFilesProblem
{
    SettingsFileKind kind;
    platform::SettingsFileProblem problem;
};

struct OpenedSettingsFiles
{
    std::unique_ptr<SettingsFiles> backend;
    std::vector<SettingsFilesProblem> problems; // each said once, by whoever opened them
};

// The settings as two files side by side: the options in the settings file, and the image
// list ("Images") alone in a file of its own, under the same section, key and value format.
// Every option keystroke rewrites its whole file, and with the list inside, a keystroke cost
// grew with the list (three quarters of a second at 100,000 rows); apart, it costs the same
// whatever the list. Both files get the same damage checks (a damaged one is kept aside);
// a stored list that ends a file without a line end and without its row separator was cut.
//
// Earlier versions kept "Images" in the settings file. While it is there it is the list
// that counts: this version never writes it there, so it is either not yet moved or was
// written since by an earlier version. Writing the list writes the list file whole first
// and only then removes the old key, so the list is never in neither file.
// Use from one thread.
class SettingsFiles final : public platform::SettingsBackend
{
public:
    // "<folder>/<name>.conf" gives "<folder>/<name>-Images.conf".
    static QString listFileName(const QString &settingsFileName);
    static OpenedSettingsFiles open(const QString &settingsFileName, const QString &section);

    std::optional<QString> read(const QString &key) const override;
    bool write(const QString &key, const QString &value) override;
    QString errorString() const override { return m_errorString; }

    // Moves a list still kept in the settings file into the list file. False when it is
    // still (also) in the settings file, which is then read as before.
    bool moveListToItsFile();

    QString fileName() const { return m_options->fileName(); }
    QString listFileName() const { return m_list->fileName(); }

private:
    SettingsFiles(std::unique_ptr<platform::QSettingsBackend> options,
                  std::unique_ptr<platform::QSettingsBackend> list);
    bool writeList(const QString &value);

    std::unique_ptr<platform::QSettingsBackend> m_options;
    std::unique_ptr<platform::QSettingsBackend> m_list;
    QString m_errorString;
};

} // namespace core
