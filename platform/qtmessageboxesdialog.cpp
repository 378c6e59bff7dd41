// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessageboxesdialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

void QtMessageBoxesDialog::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, text, QMessageBox::Ok);
}

void QtMessageBoxesDialog::warningWithDetails(const QString &title, const QString &text,
                                              const QString &details)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_parent);
    box.setInformativeText(details);
    box.exec();
}

void QtMessageBoxesDialog::plain(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void QtMessageBoxesDialog::plainWithDetails(const QString &title, const QString &text,
                                            const QString &details)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.setInformativeText(details);
    box.exec();
}

bool QtMessageBoxesDialog::askReplace(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Cancel, m_parent);
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace platform
