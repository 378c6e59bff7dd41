// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtfileopendialog.h"

#include <QFileDialog>

namespace platform {

QStringList QtFileOpenDialog::openFiles(const QString &title, const QString &filter)
{
    // DontUseNativeDialog keeps Qt's own dialog on every platform; without a startFolder hook the
    // empty folder leaves the start to Qt.
    const QStringList chosen = QFileDialog::getOpenFileNames(
        m_owner, title, m_memory.startFolder ? m_memory.startFolder() : QString(), toQtNameFilter(filter), nullptr,
        QFileDialog::DontUseNativeDialog);
    // Only the first chosen file is remembered, and only when the user did not cancel.
    if (!chosen.isEmpty() && m_memory.remember)
        m_memory.remember(chosen.first());
    return chosen;
}

QString QtFileOpenDialog::saveFile(const QString &title, const QString &filter,
                                   const QString &suggested)
{
    return QFileDialog::getSaveFileName(m_owner, title, suggested, toQtNameFilter(filter),
                                        nullptr, QFileDialog::DontUseNativeDialog);
}

namespace {

QString toQtChoice(const QString &choice)
{
    // The patterns are taken from the last parenthesis, so a label that has parentheses of its own
    // keeps them.
    const qsizetype open = choice.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return choice;
    QString patterns = choice.mid(open);
    // Qt separates patterns by spaces: "Pictures (*.jpg;*.png)" becomes "Pictures (*.jpg *.png)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return choice.left(open) + patterns;
}

} // namespace

QString QtFileOpenDialog::toQtNameFilter(const QString &filter)
{
    const QLatin1String separator(";;");
    // Both forms join choices with ";;", so only the patterns inside each choice change.
    QStringList choices = filter.split(separator);
    for (QString &choice : choices)
        choice = toQtChoice(choice);
    return choices.join(separator);
}

} // namespace platform
