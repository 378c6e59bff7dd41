// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QLineEdit;

namespace gallery {
struct Option;
}

namespace platform {
class MessageBoxes;
}

namespace app {

// Keeps the user from leaving a size field that breaks the pixel size rule, the rule the
// build's own check uses, so a field left without a warning never stops a build later.
//
// A size field is refused to be left once per bad value: "Must be numeric value." is shown,
// with the field's name, its value and the rule below it, the focus goes back and the field
// is framed in red until it holds a size. The click that left it is swallowed, so a command
// button clicked out of a bad field does not also run (one warning, no build); leaving it
// again with the same value is let through, and the command's own check (Start's) speaks for
// itself. UI thread only.
class SizeFieldGuard : public QObject
{
    Q_OBJECT

public:
    // A size field and the option it holds.
    struct Field
    {
        QLineEdit *edit;
        const gallery::Option *option;
    };

    SizeFieldGuard(std::vector<Field> fields, platform::MessageBoxes &messages,
                   QObject *parent = nullptr);

    bool guards(const QObject *watched) const;
    // Frames `field` as warned about when its value breaks the rule (the focus was put
    // there by a failed check elsewhere, which showed its own warning).
    void markIfBad(QLineEdit *field);

    // The red frame of a size field whose bad value was warned about.
    static bool isMarked(const QLineEdit &field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuseLeave(QLineEdit *field);
    void checkNumeric(QLineEdit *field);
    bool swallowsClick(QObject *watched, QEvent *event) const;
    void markWarned(QLineEdit *field);
    void unmarkWhenFixed(QLineEdit *field);

    std::vector<Field> m_fields;
    platform::MessageBoxes &m_messages;
    // The field being refused to be left while its check waits to run.
    QPointer<QLineEdit> m_refused;
    // Per size field, the bad value last warned about.
    QHash<const QLineEdit *, QString> m_warned;
};

} // namespace app
