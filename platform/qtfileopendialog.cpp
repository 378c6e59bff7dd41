// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtfileopendialog.h"

#include <QFileDialog>

namespace platform {

QStringList QtFileOpenDialog::openFiles(const QString &title, const QString &filter)
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        m_owner, title, m_memory.startFolder ? m_memory.startFolder() : QString(), toQtNameFilter(filter), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty() && m_memory.remember)
        m_memory.remember(chosen.first());
    return chosen;
}

QString QtFileOpenDialog::toQtNameFilter(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open < 0)
        return filter;
    QString patterns = filter.mid(open);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return filter.left(open) + patterns;
}

} // namespace platform
