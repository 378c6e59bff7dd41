// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settingsbackend.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

namespace platform {

// Why the settings file could not be used at start-up, and where its bytes were kept.
struct SettingsFileProblem
{
    QString fileName;
    QString reason;
    QString keptAs; // empty when the file could be neither copied nor moved aside
};

class QSettingsBackend;

struct OpenedSettings
{
    std::unique_ptr<QSettingsBackend> backend;
    std::optional<SettingsFileProblem> problem; // set at most once, by open()
};

// The settings as one INI file read and written through QSettings, every key in one
// section (group). QSettings saves through QSaveFile (a temporary file renamed over the
// old one, so the file is never half-written) under a QLockFile, and merges the file's
// current contents before saving, so two running copies that write different keys keep
// both (SettingsFile.TwoWritersKeepEachOthersKeys). Each write is synced at once. Reads
// sync first, which costs a stat and re-reads the file only when another process
// changed it.
class QSettingsBackend final : public SettingsBackend
{
public:
    // <per-user config folder>/<application>/<section>.conf; on Linux that honours
    // XDG_CONFIG_HOME.
    static QString defaultFileName(const QString &application, const QString &section);

    // A file that cannot be read (no access, not text, or not INI) is moved aside as
    // "<file>.unreadable-<time>" before anything can overwrite it, and the backend starts
    // empty. When it cannot even be moved aside, the backend keeps this run's values in
    // memory and never touches the file.
    static OpenedSettings open(const QString &fileName, const QString &section);

    ~QSettingsBackend() override;

    std::optional<QString> read(const QString &key) const override;
    bool write(const QString &key, const QString &value) override;
    // Takes the key out of the file; true when it is not there afterwards.
    bool remove(const QString &key);

    QString fileName() const { return m_fileName; }
    QString errorString() const { return m_errorString; }

private:
    QSettingsBackend(const QString &fileName, const QString &section);
    QString fullKey(const QString &key) const;
    bool save(QSettings &writer);

    QString m_fileName;
    QString m_section;
    QString m_errorString;
    std::unique_ptr<QSettings> m_settings; // null when detached from the file
    std::map<QString, QString> m_detachedValues;
};

} // namespace platform
