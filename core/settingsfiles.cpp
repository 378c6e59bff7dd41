// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsfiles.h"

#include "core/settingskeys.h"

namespace core {

namespace {

bool isListKey(const QString &key)
{
    return key == QLatin1String(kKeyImages);
}

// Every row the window stores ends with the row separator.
bool isWholeValue(const QString &key, const QString &value)
{
    // This is the damage check given to both files. A value under any other key always counts as
    // whole, and so does an empty list. A list counts only if it ends with the row separator, so a
    // list whose last row lacks it was cut.
    return !isListKey(key) || value.isEmpty() || value.endsWith(QLatin1String(kRowSeparator));
}

// A damaged list keeps its complete rows.
QByteArray rowEnd(const QString &key)
{
    return isListKey(key) ? QByteArray(kRowSeparator) : QByteArray();
}

} // namespace

QString SettingsFiles::listFileName(const QString &settingsFileName)
{
    const QLatin1String extension(".conf");
    // Only a trailing ".conf" is replaced: "a/b.conf" gives "a/b-Images.conf", but "a/b.ini" gives
    // "a/b.ini-Images.conf".
    const QString stem = settingsFileName.endsWith(extension)
                             ? settingsFileName.chopped(extension.size())
                             : settingsFileName;
    return stem + QLatin1String("-Images") + extension;
}

OpenedSettingsFiles SettingsFiles::open(const QString &settingsFileName, const QString &section)
{
    platform::OpenedSettings options
        = platform::QSettingsBackend::open(settingsFileName, section, isWholeValue, rowEnd);
    // Both files are opened under the same section with the same checks. Each problem is collected
    // rather than stopping the open.
    platform::OpenedSettings list
        = platform::QSettingsBackend::open(listFileName(settingsFileName), section, isWholeValue,
                                           rowEnd);
    OpenedSettingsFiles opened;
    // The problems come in a fixed order: the options file's first, then the list file's.
    if (options.problem)
        opened.problems.push_back({SettingsFileKind::Options, *options.problem});
    if (list.problem)
        opened.problems.push_back({SettingsFileKind::ImageList, *list.problem});
    // The backend is built even when a file had a problem, so the caller always gets one to read
    // and write through.
    opened.backend.reset(new SettingsFiles(std::move(options.backend), std::move(list.backend)));
    return opened;
}

SettingsFiles::SettingsFiles(std::unique_ptr<platform::QSettingsBackend> options,
                             std::unique_ptr<platform::QSettingsBackend> list)
    : m_options(std::move(options))
    , m_list(std::move(list))
{}

std::optional<QString> SettingsFiles::read(const QString &key) const
{
    // Only "Images" ever falls through to the list file; every other key is read from the settings
    // file alone.
    if (!isListKey(key))
        return m_options->read(key);
    if (std::optional<QString> inSettingsFile = m_options->read(key))
        return inSettingsFile;
    return m_list->read(key);
}

bool SettingsFiles::write(const QString &key, const QString &value)
{
    if (isListKey(key))
        return writeList(value);
    const bool ok = m_options->write(key, value);
    // The error is cleared on success, so errorString() always describes the last write, not an
    // older failure.
    m_errorString = ok ? QString() : m_options->errorString();
    return ok;
}

bool SettingsFiles::writeList(const QString &value)
{
    const QString key = QLatin1String(kKeyImages);
    if (!m_list->write(key, value)) {
        m_errorString = m_list->errorString();
        return false;
    }
    // Kept in both files rather than in neither: a removal that fails leaves the old key,
    // which is read first, and the next list write tries again.
    if (!m_options->read(key) || m_options->remove(key)) {
        m_errorString.clear();
        return true;
    }
    m_errorString = m_options->errorString();
    return false;
}

bool SettingsFiles::moveListToItsFile()
{
    const std::optional<QString> inSettingsFile = m_options->read(QLatin1String(kKeyImages));
    // Having no list in the settings file counts as moved. Otherwise the old value goes through
    // writeList(), which writes the list file and then removes the old key.
    return !inSettingsFile || writeList(*inSettingsFile);
}

} // namespace core
