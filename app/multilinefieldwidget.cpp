// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

#include "app/softlinebreaks.h"
#include "core/linebreaks.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

namespace app {

namespace {

// The editor's text as the user typed it: soft breaks left out; toPlainText() would also
// turn non-breaking spaces into plain ones.
QString typedText(const QTextDocument &document)
{
    // softlinebreaks::text gives the document's characters without the breaks the field inserted
    // itself, so a long line comes back whole.
    QString raw = softlinebreaks::text(document);
    // A line separator inside a paragraph is a line break the user made, so it becomes LF first
    // and core::toStoredLineBreaks then turns it into CR LF along with the other breaks.
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return core::toStoredLineBreaks(raw);
}

} // namespace

MultiLineFieldWidget::MultiLineFieldWidget(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Tab moves the focus to the next field instead of typing a tab character into the
    // description.
    setTabChangesFocus(true);
    // contentsChange reports each document change with its position and the number of characters
    // added; markEdit needs these to track the soft breaks and to spot over-long lines.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { markEdit(position, added); });
    // Each change of the document's text ends in takeUserEdit, which ignores the text that setText
    // loads.
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineFieldWidget::takeUserEdit);
}

void MultiLineFieldWidget::setText(const QString &text)
{
    // An equal value leaves the document, its cursor and its undo history alone, and does not
    // split the text again.
    if (text == m_value)
        return;
    m_value = text;
    // While this flag is set, markEdit and takeUserEdit skip the changes that loading causes, so
    // m_value stays the exact given text and no textChangedTo is emitted.
    m_showingText = true;
    // Wrapping comes back on, because markEdit may have turned it off for a long line typed
    // earlier; the new text's long lines arrive split into pieces.
    setLineWrapMode(WidgetWidth);
    const bool inPieces
        = softlinebreaks::setText(*document(), core::toEditorLineBreaks(text), kWrapLineLength);
    // Undo stays on only when softlinebreaks::setText did not split the text into pieces.
    setUndoRedoEnabled(!inPieces);
    m_showingText = false;
}

// A line typed or pasted past the length is left whole, and so unwrapped: laying it out
// then costs time that grows only with its length.
void MultiLineFieldWidget::markEdit(int position, int added)
{
    if (m_showingText)
        return;
    softlinebreaks::markEdit(*document(), position, added);
    // The walk runs from the block at the start of the change to the block holding its last added
    // character, so a paste over several paragraphs checks each of them.
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid();
         block = block.next()) {
        // A block's length counts its paragraph end, so a typed line of exactly 10,000 characters
        // (length 10,001) already turns wrapping off for the whole field.
        if (block.length() > kWrapLineLength)
            setLineWrapMode(NoWrap);
        if (block == last)
            break;
    }
}

void MultiLineFieldWidget::takeUserEdit()
{
    if (m_showingText)
        return;
    // From the first edit on, text() returns the typed form with CR LF breaks instead of the bytes
    // that were given.
    m_value = typedText(*document());
    emit textChangedTo(m_value);
}

void MultiLineFieldWidget::keyPressEvent(QKeyEvent *event)
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    // Only a bare key press with no selection gets the soft-break handling; with a modifier or a
    // selection the default editor handling runs.
    const bool plain = !cursor.hasSelection() && event->modifiers() == Qt::NoModifier;
    // At the start of a block that follows a soft break, a default Backspace would remove the
    // break. Instead the cursor steps over the break and removes the character before it. A
    // previous length above 1 means that block holds at least one character besides its end.
    if (plain && event->key() == Qt::Key_Backspace && cursor.atBlockStart()
        && softlinebreaks::softBefore(block) && block.previous().length() > 1) {
        cursor.movePosition(QTextCursor::PreviousCharacter);
        cursor.deletePreviousChar();
        setTextCursor(cursor);
        return;
    }
    // The same rule for Delete at the end of a block followed by a soft break: the first character
    // of the next block goes, and the break stays.
    if (plain && event->key() == Qt::Key_Delete && cursor.atBlockEnd()
        && softlinebreaks::softAfter(block) && block.next().length() > 1) {
        cursor.movePosition(QTextCursor::NextCharacter);
        cursor.deleteChar();
        setTextCursor(cursor);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData *MultiLineFieldWidget::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    // Only plain text is offered, taken through softlinebreaks::text over the selection so soft
    // breaks are left out. By Qt's convention the caller owns the returned object.
    auto *mime = new QMimeData;
    mime->setText(
        softlinebreaks::text(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return mime;
}

} // namespace app
