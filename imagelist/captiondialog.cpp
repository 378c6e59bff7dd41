// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/captiondialog.h"

#include "core/linebreaks.h"
#include "core/product.h"
#include "core/reportplaces.h"
#include "imagelist/filenamerules.h"
#include "imagelist/imagelist.h"
#include "imagelist/listtexts.h"
#include "imagelist/liststatements.h"
#include "imagelist/liststep.h"
#include "platform/messageboxes.h"
#include "platform/statementtrap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace imagelist {
namespace {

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
    , m_steps(list.selectedPositions())
    , m_messageBoxes(messageBoxes)
    , m_errors(errors)
    , m_path(new QLineEdit(this))
    , m_title(new QLineEdit(this))
    , m_caption(new QPlainTextEdit(this))
    , m_save(new QPushButton(QString::fromLatin1(kSaveButton), this))
    , m_cancel(new QPushButton(QString::fromLatin1(kCancelButton), this))
    , m_previous(new QPushButton(QString::fromLatin1(kPreviousButton), this))
    , m_next(new QPushButton(QString::fromLatin1(kNextButton), this))
    , m_preview(new QLabel(this))
{
    setObjectName(QString::fromLatin1(core::kCaptionForm));
    setWindowTitle(QString::fromLatin1(kCaptionDialogTitle));
    setModal(true);
    buildLayout();
    connect(&m_previewLoad, &QFutureWatcher<PreviewImage>::finished, this,
            &CaptionDialog::showPreview);
    showRow(position);
    connect(m_save, &QPushButton::clicked, this, &CaptionDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &CaptionDialog::cancel);
    connect(m_previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(+1); });
    addStepKeys();
}

// The keys press the buttons, so they do exactly what the buttons do and nothing while a
// button is greyed out. Shortcuts come before the fields' own keys: PageUp and PageDown
// step even from inside the caption.
void CaptionDialog::addStepKeys()
{
    const std::pair<QKeySequence, QPushButton *> keys[] = {
        {QKeySequence(Qt::Key_PageUp), m_previous},
        {QKeySequence(Qt::ALT | Qt::Key_Left), m_previous},
        {QKeySequence(Qt::Key_PageDown), m_next},
        {QKeySequence(Qt::ALT | Qt::Key_Right), m_next},
    };
    for (const auto &[sequence, button] : keys)
        connect(new QShortcut(sequence, this), &QShortcut::activated, button, &QPushButton::click);
}

void CaptionDialog::keyPressEvent(QKeyEvent *event)
{
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    if (escape && isEdited()
        && !m_messageBoxes.ask(QString::fromLatin1(core::kProductName),
                               QString::fromLatin1(kDiscardEditsQuestion),
                               platform::MessageBoxes::Question::YesOrNo))
        return;
    QDialog::keyPressEvent(event);
}

void CaptionDialog::showRow(int position)
{
    m_position = position;
    m_previous->setEnabled(m_list.stepFrom(position, -1, m_steps) != 0);
    m_next->setEnabled(m_list.stepFrom(position, +1, m_steps) != 0);
    m_title->setFocus(Qt::OtherFocusReason);
    if (!m_list.isValidPosition(position))
        return;
    const ImageEntry &entry = m_list.entryAt(position);
    m_path->setText(entry.path);
    m_title->setText(entry.title);
    m_caption->setPlainText(core::toEditorLineBreaks(entry.caption));
    m_preview->setText(QString::fromUtf8(kLoadingPreview)); // drops the row before's picture
    // Watching a new load drops the result of one still running for the row before.
    m_previewLoad.setFuture(QtConcurrent::run(loadPreview, entry.path, kPreviewBox));
}

void CaptionDialog::showPreview()
{
    const PreviewImage preview = m_previewLoad.result();
    if (preview.image.isNull())
        m_preview->setText(QString::fromUtf8(kNoPreview).arg(preview.problem));
    else
        m_preview->setPixmap(QPixmap::fromImage(preview.image));
}

void CaptionDialog::buildLayout()
{
    m_path->setObjectName(QStringLiteral("Text1"));
    m_path->setReadOnly(true);
    m_previous->setObjectName(QStringLiteral("PushButton4"));
    m_next->setObjectName(QStringLiteral("PushButton5"));
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFixedSize(kPreviewBox);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setWordWrap(true);
    m_preview->setTextFormat(Qt::PlainText);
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
    auto *fields = new QVBoxLayout;
    fields->addLayout(grid);
    fields->addLayout(buttons);

    auto *steps = new QHBoxLayout;
    steps->addWidget(m_previous);
    steps->addWidget(m_next);
    auto *picture = new QVBoxLayout;
    picture->addWidget(m_preview);
    picture->addLayout(steps);
    picture->addStretch();

    auto *outer = new QHBoxLayout(this);
    outer->addLayout(fields, 1);
    outer->addLayout(picture);
    resize(760, 280);

    setTabOrder(m_title, m_caption);
    setTabOrder(m_caption, m_path);
    setTabOrder(m_path, m_save);
    setTabOrder(m_save, m_cancel);
    setTabOrder(m_cancel, m_previous);
    setTabOrder(m_previous, m_next);
}

bool CaptionDialog::isEdited() const
{
    if (!m_list.isValidPosition(m_position))
        return true; // storing reports the row as gone
    const ImageEntry &entry = m_list.entryAt(m_position);
    return m_title->text() != entry.title
           || core::toStoredLineBreaks(m_caption->toPlainText()) != entry.caption;
}

// "Save"'s rule: a blank title is refused with the focus back in it; otherwise the title
// and the caption go into the row as typed, as one undo step.
bool CaptionDialog::store(platform::StatementTrap &trap)
{
    if (isBlank(m_title->text())) {
        trap.run(kWarnBlankTitle, [&] {
            m_messageBoxes.warning(QString::fromLatin1(core::kProductName),
                                   QString::fromLatin1(kBlankTitleWarning));
        });
        trap.run(kFocusTitle, [&] { m_title->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    const ListStep step(m_list,
                        {QString::fromUtf8(kStepEdit).arg(shownFileName(m_path->text())), {},
                         0});
    trap.run(kStoreTitle, [&] {
        if (!m_list.setTitle(m_position, m_title->text()))
            throw platform::Failure(QString::fromLatin1(kNoSuchRow));
    });
    trap.run(kStoreCaption, [&] {
        if (!m_list.setCaption(m_position, core::toStoredLineBreaks(m_caption->toPlainText())))
            throw platform::Failure(QString::fromLatin1(kNoSuchRow));
    });
    return true;
}

// An unchanged row is passed by without the blank-title rule: looking through the rows
// asks nothing of rows that have no title yet.
void CaptionDialog::step(int offset)
{
    platform::StatementTrap trap(
        m_errors, QString::fromLatin1(core::kCaptionForm),
        QString::fromLatin1(offset < 0 ? core::kPreviousHandler : core::kNextHandler));
    const int target = m_list.stepFrom(m_position, offset, m_steps);
    if (target == 0)
        return;
    if (isEdited() && !store(trap))
        return;
    trap.run(kShowRow, [&] {
        if (m_steps.size() > 1)
            m_list.setCurrent(target);
        else
            m_list.select(target);
        showRow(target);
    });
}

void CaptionDialog::save()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(core::kCaptionForm),
                                 QString::fromLatin1(core::kSaveHandler));
    if (!store(trap))
        return;
    trap.run(kClearEditor, [&] {
        m_title->clear();
        m_caption->clear();
    });
    trap.run(kCloseSaved, [&] { accept(); });
}

void CaptionDialog::cancel()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(core::kCaptionForm),
                                 QString::fromLatin1(core::kCancelHandler));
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
    platform::StatementTrap trap(errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kEditHandler));
    const int position = rowToEdit(list);
    if (position == 0)
        return;
    CaptionDialog dialog(list, position, messageBoxes, errors, parent);
    if (prepare)
        prepare(dialog);
    trap.run(kRunEditor, [&] { dialog.exec(); });
}

} // namespace imagelist
