// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace app {

// A multi-line text field whose text uses CR LF line breaks, as stored descriptions and
// generated pages expect, whatever the platform's editor produces. Offers the QLineEdit
// calls the option binding uses (text, setText) so the description can be bound like the
// other fields.
//
// The field keeps the text it was given exactly: text() returns it byte for byte (lone CRs
// and LFs, non-breaking spaces) until the user edits the field, and only the user's edits
// emit textChangedTo(). Edits keep what was typed: line breaks become CR LF, non-breaking
// spaces stay.
//
// Laying out a paragraph with wrapping costs time that grows with the square of its length
// (a 100,000-character line without blanks takes seconds), and the editor lays the edited
// paragraph out again after every key. So a line longer than kWrapLineLength is shown in
// pieces joined by breaks that are not in the text (softlinebreaks.h): every key costs the
// same however long the line, and the field stays editable and plain however long the
// text. Backspace and Delete beside such a break take the character beyond it; copying
// leaves it out. Undo is off while the text is in pieces: it would bring a removed break
// back as a real one (MultiLineFieldWidgetTest::longTextStaysEditable).
class MultiLineFieldWidget : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr qsizetype kWrapLineLength = 10'000;

    explicit MultiLineFieldWidget(QWidget *parent = nullptr);

    QString text() const { return m_value; }
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

signals:
    // Every change the user makes, with the whole text in CR LF form.
    void textChangedTo(const QString &text);

private:
    void takeUserEdit();
    void markEdit(int position, int added);

    QString m_value;
    bool m_showingText = false;
};

} // namespace app
