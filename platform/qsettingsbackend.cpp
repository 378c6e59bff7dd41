// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qsettingsbackend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>

namespace platform {

namespace {

// The lines that carry values, per section, in a form where key order, blank lines,
// comments and line-end style do not count: a hand edit may change those harmlessly.
std::map<QByteArray, QList<QByteArray>> valueLines(const QByteArray &bytes)
{
    std::map<QByteArray, QList<QByteArray>> sections;
    QByteArray section; // keys before any header stay apart from every named section
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            section = trimmed;
            sections[section];
            continue;
        }
        sections[section].append(line);
    }
    for (auto &[name, lines] : sections)
        std::sort(lines.begin(), lines.end());
    return sections;
}

// QSettings reads damaged INI without complaint: a value cut before its closing quote
// swallows the lines after it, a quote or escape it does not know is dropped, and keys
// without a section header land in another section. Whatever it read is written out again
// the way QSettings writes, and the file counts as damaged unless that gives back its own
// value lines. Every file QSettings wrote ends with a line end, so one that does not was
// cut short.
//
// QSettings parses a copy of `bytes`, never the file itself: another process may save the
// file between two reads, and two whole files that differ are no damage
// (SettingsFile.FileSavedByAnotherProcessIsNeverJudgedDamaged).
std::optional<QString> damage(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const QString cutShort
        = QStringLiteral("it is damaged: some values would not read back as stored");
    if (!bytes.endsWith('\n'))
        return cutShort;
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt; // nothing to compare with; the file has passed every other check
    const QString parsedName = scratch.filePath(QStringLiteral("parsed.conf"));
    const QString copyName = scratch.filePath(QStringLiteral("readback.conf"));
    {
        QFile parsed(parsedName);
        if (!parsed.open(QIODevice::WriteOnly) || parsed.write(bytes) != bytes.size())
            return std::nullopt;
    }
    {
        const QSettings original(parsedName, QSettings::IniFormat);
        if (original.status() == QSettings::FormatError)
            return QStringLiteral("it is not a settings file");
        QSettings copy(copyName, QSettings::IniFormat);
        for (const QString &key : original.allKeys())
            copy.setValue(key, original.value(key));
        copy.sync();
    }
    QFile copy(copyName);
    const QByteArray written = copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    if (valueLines(written) != valueLines(bytes))
        return cutShort;
    return std::nullopt;
}

// Reads the file once and judges those bytes alone. They are checked before QSettings
// sees them: QSettings turns bytes that are not UTF-8 into U+FFFD and drops lines it
// cannot parse, and its next save would write that lossy reading back over the user's
// file.
std::optional<QString> unreadableReason(const QString &fileName)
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
    return damage(bytes);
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

std::unique_ptr<QSettings> makeSettings(const QString &fileName)
{
    auto settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    // The default already; pinned because a direct-write fallback could leave a
    // half-written file behind a crash.
    settings->setAtomicSyncRequired(true);
    return settings;
}

} // namespace

QString QSettingsBackend::defaultFileName(const QString &application, const QString &section)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1Char('/') + application + QLatin1Char('/') + section
           + QLatin1String(".conf");
}

OpenedSettings QSettingsBackend::open(const QString &fileName, const QString &section)
{
    OpenedSettings opened;
    opened.backend.reset(new QSettingsBackend(fileName, section));
    std::optional<QString> reason = unreadableReason(fileName);
    QString keptAs;
    if (reason) {
        // Judged once more while no QSettings save is under way, before the file goes
        // aside. QSettings saves under this same lock; no QSettings may be made on the
        // file while it is held, or its own save would wait for this process forever.
        QLockFile lock(fileName + QLatin1String(".lock"));
        // A lock left by a writer killed before it wrote its owner goes stale only after
        // 30 s; the bound keeps start-up from waiting that long for it.
        lock.tryLock(std::chrono::seconds(5));
        reason = unreadableReason(fileName);
        if (reason)
            keptAs = keepAside(fileName);
    }
    if (!reason) {
        opened.backend->m_settings = makeSettings(fileName);
        if (opened.backend->m_settings->status() != QSettings::AccessError)
            return opened;
        opened.backend->m_settings.reset();
        reason = QStringLiteral("it cannot be opened");
        keptAs = keepAside(fileName);
    }

    opened.problem = SettingsFileProblem{fileName, *reason, keptAs};
    if (!keptAs.isEmpty())
        opened.backend->m_settings = makeSettings(fileName);
    else
        opened.backend->m_errorString = QStringLiteral("The settings file is left untouched: ")
                                        + *reason;
    return opened;
}

QSettingsBackend::QSettingsBackend(const QString &fileName, const QString &section)
    : m_fileName(fileName)
    , m_section(section)
{}

QSettingsBackend::~QSettingsBackend() = default;

QString QSettingsBackend::fullKey(const QString &key) const
{
    return m_section + QLatin1Char('/') + key;
}

std::optional<QString> QSettingsBackend::read(const QString &key) const
{
    if (!m_settings) {
        const auto it = m_detachedValues.find(key);
        return it == m_detachedValues.end() ? std::nullopt : std::optional(it->second);
    }
    m_settings->sync();
    const QVariant value = m_settings->value(fullKey(key));
    if (!value.isValid())
        return std::nullopt;
    // QSettings quotes every comma it writes; an unquoted one comes from a hand edit,
    // which QSettings reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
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
    // A QSettings object keeps its first error status for good, so each write gets its own
    // object. It shares the parsed file with m_settings, so this costs no extra parse, and
    // a write that failed is retried by the next one.
    const std::unique_ptr<QSettings> writer = makeSettings(m_fileName);
    writer->setValue(fullKey(key), value);
    return save(*writer);
}

bool QSettingsBackend::remove(const QString &key)
{
    if (!m_settings) {
        m_detachedValues.erase(key);
        return false;
    }
    if (!read(key))
        return true;
    const std::unique_ptr<QSettings> writer = makeSettings(m_fileName);
    writer->remove(fullKey(key));
    return save(*writer);
}

bool QSettingsBackend::save(QSettings &writer)
{
    writer.sync();
    if (writer.status() == QSettings::NoError)
        return true;
    m_errorString = QStringLiteral("Cannot write the settings file ") + m_fileName;
    return false;
}

} // namespace platform
