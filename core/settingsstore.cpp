// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsstore.h"

#include "core/settingskeys.h"
#include "platform/settingsbackend.h"

#include <optional>

namespace core {

namespace {

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

} // namespace

SettingsStore::SettingsStore(platform::SettingsBackend &backend)
    : m_backend(backend)
{}

QString SettingsStore::read(const QString &key, const QString &defaultValue) const
{
    return m_backend.read(key).value_or(defaultValue);
}

bool SettingsStore::contains(const QString &key) const
{
    return m_backend.read(key).has_value();
}

bool SettingsStore::write(const QString &key, const QString &value)
{
    return m_backend.write(key, value);
}

std::optional<int> SettingsStore::readWholeNumber(const QString &key) const
{
    bool ok = false;
    const int value = read(key).trimmed().toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

platform::OpenedSettings openUserSettings()
{
    const QString section = text(kSettingsSection);
    return platform::QSettingsBackend::open(
        platform::QSettingsBackend::defaultFileName(text(kSettingsApplication), section),
        section);
}

QString settingsProblemText(const platform::SettingsFileProblem &problem)
{
    QString message = QStringLiteral("The settings file %1 could not be read (%2), so the "
                                  "default settings are used.")
                       .arg(problem.fileName, problem.reason);
    if (problem.keptAs.isEmpty())
        return message + QStringLiteral(" The file is left as it is, and changes made now will "
                                     "not be saved.");
    return message + QStringLiteral(" The unreadable file was kept as %1.").arg(problem.keptAs);
}

bool splashWanted(const SettingsStore &store)
{
    if (store.read(text(kKeyShowAgain)).isEmpty())
        return true;
    return store.readWholeNumber(text(kKeyShowAgain)) == kDefaultShowAgain;
}

} // namespace core
