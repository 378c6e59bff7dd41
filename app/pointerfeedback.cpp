// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pointerfeedback.h"

#include "platform/cursors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace app {

PointerFeedback::PointerFeedback(QWidget &window, platform::Cursors &cursors, QObject *parent)
    : QObject(parent)
    , m_window(&window)
    , m_cursors(cursors)
{
    // Widgets that do not track the mouse never receive plain moves, but Qt still passes
    // those moves through the application's event filters; that is where the feedback
    // sees every control without switching tracking on for each one.
    QCoreApplication::instance()->installEventFilter(this);
}

PointerFeedback::~PointerFeedback()
{
    if (auto *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void PointerFeedback::setRule(QWidget *widget, Rule rule)
{
    m_rules.insert(widget, rule);
}

PointerFeedback::Rule PointerFeedback::ruleFor(const QWidget *widget) const
{
    for (; widget; widget = widget->parentWidget()) {
        const auto found = m_rules.constFind(widget);
        if (found != m_rules.constEnd())
            return *found;
        if (widget == m_window)
            break;
    }
    return Rule::Default;
}

bool PointerFeedback::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType() || !m_window)
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window)
        return false;
    if (m_cursors.pointer() == platform::Pointer::Busy)
        return false;
    switch (ruleFor(widget)) {
    case Rule::Default:
        m_cursors.setPointer(platform::Pointer::Default);
        break;
    case Rule::Hand:
        m_cursors.setPointer(platform::Pointer::Hand);
        break;
    case Rule::Keep:
        break;
    }
    return false;
}

} // namespace app
