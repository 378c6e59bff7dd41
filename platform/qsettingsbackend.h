// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/settingsbackend.h"
#include "platform/settingsfilecheck.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

QT_BEGIN_NAMESPACE
class QSettings;
class QTemporaryDir;
QT_END_NAMESPACE

namespace platform {

// Why the settings file could not be used at start-up, and where its bytes were kept.
struct SettingsFileProblem
{
    QString fileName;
    QString reason;
    QString keptAs; // empty when the file could be neither copied nor moved aside
    SettingsRecovery recovered; // what the fresh file was started with
};

class QSettingsBackend;

struct OpenedSettings
{
    std::unique_ptr<QSettingsBackend> backend;
    std::optional<SettingsFileProblem> problem; // set at most once, by open()
};

// The settings as one INI file read and written through QSettings, every key in one
// section (group). A save rewrites the whole file, under the lock QSettings takes for its own
// saves, after reading the file as it is then, so two running copies that write different
// keys keep both (SettingsFile.TwoWritersKeepEachOthersKeys). QSettings writes a scratch
// copy; the file itself is replaced only once the new one is written whole and flushed, and
// otherwise stays as it was (SettingsFile.FullDiskLeavesTheFileAsItWas): QSettings would put
// a cut file in its place when the disk is full. Each write is saved at once. Reads see what
// another process saved since, at the cost of a stat when nothing changed.
class QSettingsBackend final : public SettingsBackend
{
public:
    // <per-user config folder>/<application>/<section>.conf; on Linux that honours
    // XDG_CONFIG_HOME.
    static QString defaultFileName(const QString &application, const QString &section);

    // A file that cannot be read (no access, not text, or damaged: settingsFileDamage(),
    // with `isWhole` for values that know their own end) is moved aside as
    // "<file>.unreadable-<time>" before anything can overwrite it, and the backend starts
    // empty but for what reads back exactly from the kept file (recoverSettings(), with
    // `partEnd` for values kept in parts). When it cannot even be moved aside, the backend
    // keeps this run's values in memory and never touches the file.
    static OpenedSettings open(const QString &fileName, const QString &section,
                               const WholeValueCheck &isWhole = {},
                               const PartEnd &partEnd = {});

    ~QSettingsBackend() override;

    std::optional<QString> read(const QString &key) const override;
    bool write(const QString &key, const QString &value) override;
    // Takes the key out of the file; true when it is not there afterwards.
    bool remove(const QString &key);

    QString fileName() const { return m_fileName; }
    // The file and the system's reason ("No space left on device") after a failed write.
    QString errorString() const override { return m_errorString; }

private:
    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &fileName);

    QSettingsBackend(const QString &fileName, const QString &section);
    QString fullKey(const QString &key) const;
    const QSettings &current() const;
    bool save(const std::function<void(QSettings &)> &change);
    // Saves what reads back from the file kept aside into the fresh one.
    SettingsRecovery startWith(const QString &keptAs, const PartEnd &partEnd);
    bool saveChanged(const std::function<void(QSettings &)> &change, QString &why);
    std::unique_ptr<QSettings> copyOfFile(QString &why);

    QString m_fileName;
    QString m_section;
    QString m_errorString;
    std::unique_ptr<QSettings> m_settings; // the file as read; null when detached from it
    std::map<QString, QString> m_detachedValues;
    // The file as this backend last saved it, in a copy of its own, while the file is
    // unchanged (m_savedStamp): read and changed there, since QSettings takes a file saved
    // within the same millisecond at the same size for the one it parsed before.
    std::unique_ptr<QTemporaryDir> m_scratch;
    std::unique_ptr<QSettings> m_saved;
    FileStamp m_savedStamp;
    int m_copies = 0;
};

} // namespace platform
