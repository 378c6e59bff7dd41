// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/captiondialog.h"

#include "core/linebreaks.h"
#include "core/product.h"
#include "imagelist/imagelist.h"
#include "imagelist/listtexts.h"
#include "imagelist/liststatements.h"
#include "platform/messageboxes.h"
#include "platform/statementtrap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace imagelist {
namespace {

constexpr char kForm1[] = "Form1";
constexpr char kForm2[] = "Form2";
// What the list reports when a row it was asked for is gone.
constexpr char kNoSuchRow[] = "Index out of bounds";

// Only blanks count as empty space in a title; a tab is a character like any other.
bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u' '; });
}

QLabel *makeLabel(const char *text, const char *objectName, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromLatin1(text));
    label->setObjectName(QString::fromLatin1(objectName));
    label->setBuddy(buddy);
    return label;
}

} // namespace

CaptionDialog::CaptionDialog(ImageList &list, int position,
                             platform::MessageBoxes &messageBoxes, platform::ErrorSink *errors,
                             QWidget *parent)
    : QDialog(parent)
    , m_list(list)
    , m_position(position)
    , m_messageBoxes(messageBoxes)
    , m_errors(errors)
    , m_path(new QLineEdit(this))
    , m_title(new QLineEdit(this))
    , m_caption(new QPlainTextEdit(this))
    , m_save(new QPushButton(QString::fromLatin1(kSaveButton), this))
    , m_cancel(new QPushButton(QString::fromLatin1(kCancelButton), this))
{
    setObjectName(QString::fromLatin1(kForm2));
    setWindowTitle(QString::fromLatin1(kCaptionDialogTitle));
    setModal(true);
    buildLayout();
    if (list.isValidPosition(position)) {
        const ImageEntry &entry = list.entryAt(position);
        m_path->setText(entry.path);
        m_title->setText(entry.title);
        m_caption->setPlainText(core::toEditorLineBreaks(entry.caption));
    }
    m_title->setFocus(Qt::OtherFocusReason);
    connect(m_save, &QPushButton::clicked, this, &CaptionDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &CaptionDialog::cancel);
}

void CaptionDialog::buildLayout()
{
    m_path->setObjectName(QStringLiteral("Text1"));
    m_title->setObjectName(QStringLiteral("Text4"));
    m_caption->setObjectName(QStringLiteral("Text10"));
    m_save->setObjectName(QStringLiteral("PushButton2"));
    m_cancel->setObjectName(QStringLiteral("PushButton3"));
    m_caption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_caption->setTabChangesFocus(true);
    // Return in the title saves, as in any editor dialog; the caption keeps Return for its
    // line breaks, and a focused Cancel still answers Return with a cancel.
    m_save->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(makeLabel(kFileNameLabel, "Label1_0", m_path), 0, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(makeLabel(kTitleLabel, "Label1_3", m_title), 1, 0);
    grid->addWidget(m_title, 1, 1);
    grid->addWidget(makeLabel(kCaptionLabel, "Label1_9", m_caption), 2, 0, Qt::AlignTop);
    grid->addWidget(m_caption, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    resize(480, 260);

    setTabOrder(m_title, m_caption);
    setTabOrder(m_caption, m_path);
    setTabOrder(m_path, m_save);
    setTabOrder(m_save, m_cancel);
}

void CaptionDialog::save()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(kForm2),
                                 QString::fromLatin1(kSaveHandler));
    if (isBlank(m_title->text())) {
        trap.run(kWarnBlankTitle, [&] {
            m_messageBoxes.warning(QString::fromLatin1(core::kProductName),
                                   QString::fromLatin1(kBlankTitleWarning));
        });
        trap.run(kFocusTitle, [&] { m_title->setFocus(Qt::OtherFocusReason); });
        return;
    }
    trap.run(kStoreTitle, [&] {
        if (!m_list.setTitle(m_position, m_title->text()))
            throw platform::Failure(QString::fromLatin1(kNoSuchRow));
    });
    trap.run(kStoreCaption, [&] {
        if (!m_list.setCaption(m_position, core::toStoredLineBreaks(m_caption->toPlainText())))
            throw platform::Failure(QString::fromLatin1(kNoSuchRow));
    });
    trap.run(kClearEditor, [&] {
        m_title->clear();
        m_caption->clear();
    });
    trap.run(kCloseSaved, [&] { accept(); });
}

void CaptionDialog::cancel()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(kForm2),
                                 QString::fromLatin1(kCancelHandler));
    trap.run(kCloseCancelled, [&] { reject(); });
}

int CaptionDialog::rowToEdit(const ImageList &list)
{
    if (list.count() == 0)
        return 0;
    // The list control always reports a selected row while it holds rows: the first.
    const int selected = list.selectedPosition();
    return selected != 0 ? selected : 1;
}

void CaptionDialog::editSelectedRow(ImageList &list, platform::MessageBoxes &messageBoxes,
                                    platform::ErrorSink *errors, QWidget *parent,
                                    const std::function<void(QDialog &)> &prepare)
{
    platform::StatementTrap trap(errors, QString::fromLatin1(kForm1),
                                 QString::fromLatin1(kEditHandler));
    const int position = rowToEdit(list);
    if (position == 0)
        return;
    CaptionDialog dialog(list, position, messageBoxes, errors, parent);
    if (prepare)
        prepare(dialog);
    trap.run(kRunEditor, [&] { dialog.exec(); });
}

} // namespace imagelist
