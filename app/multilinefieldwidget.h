// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace app {

// A multi-line text field whose text uses CR LF line breaks, as stored descriptions and
// generated pages expect, whatever the platform's editor produces. Offers the QLineEdit
// calls the option binding uses (text, setText) so the description can be bound like the
// other fields.
class MultiLineFieldWidget : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit MultiLineFieldWidget(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

signals:
    // Every change, with the whole text in CR LF form.
    void textChangedTo(const QString &text);
};

} // namespace app
