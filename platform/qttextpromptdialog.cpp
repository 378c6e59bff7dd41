// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qttextpromptdialog.h"

#include <QInputDialog>

namespace platform {

QString QtTextPromptDialog::ask(const QString &caption, const QString &message,
                                const QString &initialText)
{
    // A label breaks lines only at LF; the prompt texts use lone CRs.
    QString shown = message;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bool ok = false;
    const QString answer = QInputDialog::getText(m_owner, caption, shown, QLineEdit::Normal,
                                                 initialText, &ok);
    return ok ? answer : QString();
}

} // namespace platform
