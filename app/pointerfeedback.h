// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {
class Cursors;
}

namespace app {

// Sets the window's pointer as the mouse moves over it: the hand over the command buttons,
// the default pointer over the window, its frames, labels and the other controls that ask
// for it, and no change over controls marked Keep. A busy pointer is always left alone, so
// the hourglass stays visible while a long operation lets events run.
//
// Watches the mouse moves of the whole application (it sees them even for widgets that do
// not track the mouse) and acts only on those over its window. UI thread only.
class PointerFeedback : public QObject
{
    Q_OBJECT

public:
    enum class Rule { Default, Hand, Keep };

    // Everything in the window follows Default until given another rule.
    PointerFeedback(QWidget &window, platform::Cursors &cursors, QObject *parent = nullptr);
    ~PointerFeedback() override;

    // The rule for the widget and everything inside it that has no rule of its own.
    void setRule(QWidget *widget, Rule rule);

    // What a mouse move over `widget` does: its rule or that of its nearest ancestor.
    Rule ruleFor(const QWidget *widget) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    platform::Cursors &m_cursors;
    QHash<const QWidget *, Rule> m_rules;
};

} // namespace app
