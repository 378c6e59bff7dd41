// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qsettingsbackend.h"

#include "platform/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace platform {

namespace {

// Reads the file once and judges those bytes alone. They are checked before QSettings
// sees them: QSettings turns bytes that are not UTF-8 into U+FFFD and drops lines it
// cannot parse, and its next save would write that lossy reading back over the user's
// file.
std::optional<QString> unreadableReason(const QString &fileName, const QString &section,
                                        const WholeValueCheck &isWhole)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return std::nullopt;
    if (info.isDir())
        return QStringLiteral("it is a folder");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (bytes.contains('\0'))
        return QStringLiteral("it holds binary data");
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder.decode(bytes); // decoding is lazy
    if (decoder.hasError())
        return QStringLiteral("it is not UTF-8 text");
    return settingsFileDamage(bytes, section, isWhole);
}

// Moves the file (or whatever occupies its name) aside; renaming keeps every byte and
// frees the name for a fresh file. Returns the new name, or empty when it stayed put.
QString keepAside(const QString &fileName)
{
    const QString stem = fileName + QLatin1String(".unreadable-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    return QDir().rename(fileName, target) ? target : QString();
}

QByteArray bytesOf(const QString &fileName, QString &why)
{
    QFile file(fileName);
    if (!file.exists())
        return {};
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFileDevice::NoError)
        why = file.errorString();
    return bytes;
}

} // namespace

QString QSettingsBackend::defaultFileName(const QString &application, const QString &section)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + application + QLatin1Char('/') + section
           + QLatin1String(".conf");
}

OpenedSettings QSettingsBackend::open(const QString &fileName, const QString &section,
                                      const WholeValueCheck &isWhole, const PartEnd &partEnd)
{
    OpenedSettings opened;
    opened.backend.reset(new QSettingsBackend(fileName, section));
    std::optional<QString> reason = unreadableReason(fileName, section, isWhole);
    QString keptAs;
    if (reason) {
        // Judged once more while no save is under way, before the file goes aside. Saves
        // take this same lock (ours and those of QSettings in other programs).
        QLockFile lock(fileName + QLatin1String(".lock"));
        // A lock left by a writer killed before it wrote its owner goes stale only after
        // 30 s; the bound keeps start-up from waiting that long for it.
        lock.tryLock(std::chrono::seconds(5));
        reason = unreadableReason(fileName, section, isWhole);
        if (reason)
            keptAs = keepAside(fileName);
    }
    if (!reason) {
        opened.backend->m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
        if (opened.backend->m_settings->status() != QSettings::AccessError)
            return opened;
        opened.backend->m_settings.reset();
        reason = QStringLiteral("it cannot be opened");
        keptAs = keepAside(fileName);
    }

    opened.problem = SettingsFileProblem{fileName, *reason, keptAs, {}};
    if (!keptAs.isEmpty()) {
        opened.backend->m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
        opened.problem->recovered = opened.backend->startWith(keptAs, partEnd);
    } else
        opened.backend->m_errorString = QStringLiteral("The settings file is left untouched: ")
                                        + *reason;
    return opened;
}

SettingsRecovery QSettingsBackend::startWith(const QString &keptAs, const PartEnd &partEnd)
{
    QString why;
    SettingsRecovery recovery = recoverSettings(bytesOf(keptAs, why), m_section, partEnd);
    if (recovery.values.empty())
        return recovery;
    const bool saved = save([&](QSettings &copy) {
        for (const auto &[key, value] : recovery.values)
            copy.setValue(fullKey(key), value);
    });
    if (!saved) { // nothing kept after all: the file starts empty
        recovery.lostLines += int(recovery.values.size());
        recovery.values.clear();
    }
    return recovery;
}

QSettingsBackend::QSettingsBackend(const QString &fileName, const QString &section)
    : m_fileName(fileName)
    , m_section(section)
{}

QSettingsBackend::~QSettingsBackend() = default;

QSettingsBackend::FileStamp QSettingsBackend::stampOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    return {info.exists(), info.size(), info.lastModified()};
}

QString QSettingsBackend::fullKey(const QString &key) const
{
    return m_section + QLatin1Char('/') + key;
}

const QSettings &QSettingsBackend::current() const
{
    if (m_saved && stampOf(m_fileName) == m_savedStamp)
        return *m_saved;
    m_settings->sync();
    return *m_settings;
}

std::optional<QString> QSettingsBackend::read(const QString &key) const
{
    if (!m_settings) {
        const auto it = m_detachedValues.find(key);
        return it == m_detachedValues.end() ? std::nullopt : std::optional(it->second);
    }
    const QVariant value = current().value(fullKey(key));
    if (!value.isValid())
        return std::nullopt;
    return settingsValueText(value);
}

bool QSettingsBackend::write(const QString &key, const QString &value)
{
    if (!m_settings) {
        m_detachedValues[key] = value;
        return false;
    }
    // Every write rewrites the whole file, which with a large stored list or description
    // takes seconds; restoring the fields at start-up writes back what was just read.
    if (read(key) == value)
        return true;
    return save([&](QSettings &copy) { copy.setValue(fullKey(key), value); });
}

bool QSettingsBackend::remove(const QString &key)
{
    if (!m_settings) {
        m_detachedValues.erase(key);
        return false;
    }
    if (!read(key))
        return true;
    return save([&](QSettings &copy) { copy.remove(fullKey(key)); });
}

bool QSettingsBackend::save(const std::function<void(QSettings &)> &change)
{
    QString why;
    if (saveChanged(change, why)) {
        m_errorString.clear();
        return true;
    }
    m_saved.reset(); // the next save starts again from the file
    m_errorString = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_fileName), why);
    return false;
}

bool QSettingsBackend::saveChanged(const std::function<void(QSettings &)> &change, QString &why)
{
    const QString folder = QFileInfo(m_fileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Held from reading the file to replacing it, so that a save by another process in
    // between cannot be lost (SettingsFile.TwoWritersKeepEachOthersKeys).
    QLockFile lock(m_fileName + QLatin1String(".lock"));
    if (!lock.lock()) {
        why = QStringLiteral("its lock file cannot be made");
        return false;
    }
    if (!m_saved || stampOf(m_fileName) != m_savedStamp) {
        m_saved = copyOfFile(why);
        if (!m_saved)
            return false;
    }
    change(*m_saved);
    const std::optional<QByteArray> bytes = saveWhole(*m_saved, why);
    if (!bytes)
        return false;
    // QSaveFile follows a link to the user's own file, as QSettings does.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    if (std::optional<QString> failure = commitWholeFile(file, *bytes)) {
        why = *failure;
        return false;
    }
    m_savedStamp = stampOf(m_fileName);
    return true;
}

std::unique_ptr<QSettings> QSettingsBackend::copyOfFile(QString &why)
{
    if (!m_scratch) {
        m_scratch = std::make_unique<QTemporaryDir>();
        if (!m_scratch->isValid()) {
            why = m_scratch->errorString();
            m_scratch.reset();
            return nullptr;
        }
    }
    const QByteArray bytes = bytesOf(m_fileName, why);
    if (!why.isEmpty())
        return nullptr;
    // A new name for every copy: QSettings keeps what it parsed per file name, and would
    // take a copy of the same size and time for the last one.
    const QString copyName = m_scratch->filePath(QStringLiteral("copy-%1.conf").arg(++m_copies));
    QFile::remove(m_scratch->filePath(QStringLiteral("copy-%1.conf").arg(m_copies - 1)));
    if (std::optional<QString> failure = saveWholeFile(copyName, bytes)) {
        why = *failure;
        return nullptr;
    }
    return std::make_unique<QSettings>(copyName, QSettings::IniFormat);
}

} // namespace platform
