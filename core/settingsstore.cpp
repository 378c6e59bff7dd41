// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsstore.h"

#include "core/settingskeys.h"
#include "platform/settingsbackend.h"

#include <QStringList>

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
    // A key stored with empty text returns that empty text; the default is used only when the key
    // is absent.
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
    // Blanks are trimmed, then the text is read as base 10: "  -12 " gives -12. An empty text,
    // "12abc", or a number too large for int leaves ok false and gives nullopt.
    const int value = read(key).trimmed().toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

QString userSettingsFileName()
{
    return platform::QSettingsBackend::defaultFileName(text(kSettingsApplication),
                                                       text(kSettingsSection));
}

OpenedSettingsFiles openUserSettings()
{
    // The section name serves twice: once in the file name and once as the section inside both
    // files.
    return SettingsFiles::open(userSettingsFileName(), text(kSettingsSection));
}

namespace {

// What the fresh file was started with, and what of the damaged one it lacks.
QString recoveredText(const platform::SettingsRecovery &recovery)
{
    QStringList kept;
    // Each recovered key is named, except the image list, which is told by its count of complete
    // rows. For example, two kept keys give " Kept from it: 12 complete row(s) of the image list,
    // <other key>."
    for (const auto &[key, value] : recovery.values)
        kept << (key == text(kKeyImages)
                     ? QStringLiteral("%1 complete row(s) of the image list").arg(recovery.keptParts)
                     : key);
    QString told = QStringLiteral(" Kept from it: %1.").arg(kept.join(QLatin1String(", ")));
    // The two "Not kept" sentences are each added only when their count is above zero, so a file
    // that lost nothing tells neither.
    if (recovery.lostLines > 0)
        told += QStringLiteral(" Not kept: %1 damaged line(s); what they held is back at its "
                               "default.")
                    .arg(recovery.lostLines);
    if (recovery.lostParts > 0)
        told += QStringLiteral(" Not kept: %1 damaged part(s) of the image list, one row or "
                               "more each.")
                    .arg(recovery.lostParts);
    return told;
}

// `file` names the file (%1); `otherwise` says what starts empty when nothing was kept.
QString problemText(const QString &file, const QString &otherwise,
                    const platform::SettingsFileProblem &problem)
{
    QString message = file.arg(problem.fileName);
    // Nothing recovered means the whole file fell back, and the caller's own ending says what
    // starts over; otherwise the text lists what was kept.
    if (problem.recovered.values.empty())
        message += QStringLiteral(" could not be read (%1), ").arg(problem.reason) + otherwise;
    else
        message += QStringLiteral(" could not be read whole (%1).").arg(problem.reason)
                   + recoveredText(problem.recovered);
    // An empty keptAs means the damaged file was not set aside, so the text warns that changes
    // will not be saved.
    if (problem.keptAs.isEmpty())
        return message + QStringLiteral(" The file is left as it is, and changes made now will "
                                        "not be saved.");
    return message + QStringLiteral(" The unreadable file was kept as %1.").arg(problem.keptAs);
}

} // namespace

QString settingsProblemText(const platform::SettingsFileProblem &problem)
{
    return problemText(QStringLiteral("The settings file %1"),
                       QStringLiteral("so the default settings are used."), problem);
}

QString imageListProblemText(const platform::SettingsFileProblem &problem)
{
    return problemText(QStringLiteral("The image list file %1"),
                       QStringLiteral("so the image list starts empty."), problem);
}

QString settingsProblemsText(const std::vector<SettingsFilesProblem> &problems)
{
    QStringList texts;
    // The texts keep the order of the problems and are separated by a blank line; an empty vector
    // yields an empty text.
    for (const SettingsFilesProblem &each : problems)
        texts << (each.kind == SettingsFileKind::Options ? settingsProblemText(each.problem)
                                                         : imageListProblemText(each.problem));
    return texts.join(QLatin1String("\n\n"));
}

bool splashWanted(const SettingsStore &store)
{
    // An absent or empty "ShowAgain" shows the splash. Otherwise only a whole number equal to 0
    // shows it: " 0 " does, while "1" does not. Neither does "no", whose nullopt never equals 0.
    if (store.read(text(kKeyShowAgain)).isEmpty())
        return true;
    return store.readWholeNumber(text(kKeyShowAgain)) == kDefaultShowAgain;
}

} // namespace core
