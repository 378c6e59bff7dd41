// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

#include "core/linebreaks.h"

#include <QTextBlock>

namespace app {

namespace {

bool hasLineLongerThan(const QString &text, qsizetype length)
{
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')) {
            if (i - lineStart > length)
                return true;
            lineStart = i + 1;
        }
    }
    return false;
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
    wrapFor(text);
    setPlainText(core::toEditorLineBreaks(text));
    m_showingText = false;
}

void MultiLineFieldWidget::wrapFor(const QString &text)
{
    const LineWrapMode mode = hasLineLongerThan(text, kWrapLineLength) ? NoWrap : WidgetWidth;
    if (mode != lineWrapMode())
        setLineWrapMode(mode);
}

void MultiLineFieldWidget::takeUserEdit()
{
    if (m_showingText)
        return;
    m_value = typedText(*document());
    wrapFor(m_value);
    emit textChangedTo(m_value);
}

} // namespace app
