// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtmessageboxesdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

// The box's own margins and the column of its icon beside the texts, about.
constexpr int kBoxMargins = 100;

// A box sizes itself to its short text and wraps its second text at about half the screen,
// which leaves a list to unfold a few words wide and breaks a folder path across lines. A
// spacer across the bottom of its grid (QMessageBox offers no width of its own) makes room
// for a line of some 70 characters when there is a list, and for each line of the second
// text whole as far as the box may grow: QMessageBox never grows beyond the screen's width
// less 480 pixels, nor beyond 1,000.
void makeRoom(QMessageBox &box, const QString &details, const QString &more)
{
    box.setDetailedText(more);
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const QFontMetrics metrics = box.fontMetrics();
    int width = more.isEmpty() ? 0 : metrics.averageCharWidth() * 70;
    if (!details.isEmpty()) {
        const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
        const int widest = std::min(screenWidth - 480, 1000) - kBoxMargins;
        // The spacer spans the icon's column too, which takes some 20 pixels from the text.
        const int iconColumn = metrics.averageCharWidth() * 4;
        const QStringList lines = details.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            width = std::max(width,
                             std::min(metrics.horizontalAdvance(line) + iconColumn, widest));
    }
    if (width > 0)
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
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
    makeRoom(box, details, more);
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
    makeRoom(box, details, more);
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
