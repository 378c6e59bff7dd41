// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

#include "core/linebreaks.h"

namespace app {

MultiLineFieldWidget::MultiLineFieldWidget(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit textChangedTo(text()); });
}

QString MultiLineFieldWidget::text() const
{
    return core::toStoredLineBreaks(toPlainText());
}

void MultiLineFieldWidget::setText(const QString &text)
{
    const QString plain = core::toEditorLineBreaks(text);
    if (plain != toPlainText())
        setPlainText(plain);
}

} // namespace app
