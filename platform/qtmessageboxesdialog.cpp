// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessageboxesdialog.h"

#include <QMessageBox>

namespace platform {

void QtMessageBoxesDialog::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, text, QMessageBox::Ok);
}

void QtMessageBoxesDialog::plain(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

} // namespace platform
