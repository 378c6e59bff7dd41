// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

#include "core/linebreaks.h"

#include <QLocale>
#include <QTextBlock>

namespace app {

namespace {

constexpr qsizetype kShownWhenTooLong = 2'000;

bool comfortablyEditable(const QString &text)
{
    if (text.size() > MultiLineFieldWidget::kEditableLength)
        return false;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')) {
            if (i - lineStart > MultiLineFieldWidget::kEditableLineLength)
                return false;
            lineStart = i + 1;
        }
    }
    return true;
}

QString shownText(const QString &text)
{
    return core::toEditorLineBreaks(text);
}

// The editor's text as the user typed it. toPlainText() would turn non-breaking spaces
// into plain ones; the raw text keeps them and marks each line break with U+2029.
QString typedText(const QTextDocument &document)
{
    QString raw = document.toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return core::toStoredLineBreaks(raw);
}

} // namespace

MultiLineFieldWidget::MultiLineFieldWidget(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineFieldWidget::takeUserEdit);
}

void MultiLineFieldWidget::setText(const QString &text)
{
    if (text == m_value)
        return;
    m_value = text;
    m_showingText = true;
    if (comfortablyEditable(text)) {
        setReadOnly(false);
        setPlainText(shownText(text));
    } else {
        setReadOnly(true);
        // The note comes first: the field is only a few lines tall.
        setPlainText(tr("(%1 characters in all: too long to edit here. The description is "
                        "kept as it is stored.)")
                         .arg(QLocale().toString(text.size()))
                     + QStringLiteral("\n\n") + shownText(text.left(kShownWhenTooLong))
                     + QStringLiteral("…"));
    }
    m_showingText = false;
}

void MultiLineFieldWidget::takeUserEdit()
{
    if (m_showingText || isReadOnly())
        return;
    m_value = typedText(*document());
    emit textChangedTo(m_value);
}

} // namespace app
