// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/multilinefieldwidget.h"

namespace app {

MultiLineFieldWidget::MultiLineFieldWidget(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit textChangedTo(text()); });
}

QString MultiLineFieldWidget::text() const
{
    QString plain = toPlainText();
    plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return plain;
}

void MultiLineFieldWidget::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (plain != toPlainText())
        setPlainText(plain);
}

} // namespace app
