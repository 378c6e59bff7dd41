// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessageboxesdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

// A box sizes itself to its short text, which leaves a list to unfold a few words wide; a
// spacer across the bottom of its grid (QMessageBox offers no width of its own) makes room
// for a line of some 70 characters.
void roomForMore(QMessageBox &box, const QString &more)
{
    box.setDetailedText(more);
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (more.isEmpty() || !grid)
        return;
    grid->addItem(new QSpacerItem(box.fontMetrics().averageCharWidth() * 70, 0,
                                  QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void QtMessageBoxesDialog::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(m_parent, title, text, QMessageBox::Ok);
}

bool QtMessageBoxesDialog::warningWithCheck(const QString &title, const QString &text,
                                            const QString &check)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_parent);
    auto *checkBox = new QCheckBox(check, &box);
    box.setCheckBox(checkBox);
    box.exec();
    return checkBox->isChecked();
}

void QtMessageBoxesDialog::warningWithDetails(const QString &title, const QString &text,
                                              const QString &details, const QString &more)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, m_parent);
    box.setInformativeText(details);
    roomForMore(box, more);
    box.exec();
}

void QtMessageBoxesDialog::plain(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void QtMessageBoxesDialog::plainWithDetails(const QString &title, const QString &text,
                                            const QString &details, const QString &more)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.setInformativeText(details);
    roomForMore(box, more);
    box.exec();
}

bool QtMessageBoxesDialog::ask(const QString &title, const QString &text, Question question)
{
    if (question == Question::YesOrNo) {
        return QMessageBox::question(m_parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
               == QMessageBox::Yes;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Cancel, m_parent);
    QPushButton *replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace platform
