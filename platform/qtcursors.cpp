// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtcursors.h"

#include "platform/cursorfile.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
constexpr char kHandCursorFile[] = "HAND-M.CUR";
}

QtCursors::QtCursors(QWidget *window, QCursor hand)
    : m_window(window)
    , m_hand(std::move(hand))
{}

QtCursors::~QtCursors()
{
    // Gives each recorded widget its own cursor back, so none stays busy or hand-shaped after this
    // object goes.
    restoreOwnCursors();
}

QCursor QtCursors::handCursor(const QString &programFolder)
{
    const auto picture = readCursorFile(QDir(programFolder).filePath(kHandCursorFile));
    if (!picture)
        return QCursor(Qt::PointingHandCursor);
    // The file's hot spot sets which point of the picture clicks land on.
    return QCursor(QPixmap::fromImage(picture->image), picture->hotSpot.x(), picture->hotSpot.y());
}

void QtCursors::setHand(const QCursor &hand)
{
    m_hand = hand;
    // Only a hand already showing is redrawn; otherwise the new picture waits for the next Hand
    // state.
    if (m_pointer == Pointer::Hand)
        showEverywhere(m_hand);
}

void QtCursors::setPointer(Pointer pointer)
{
    if (pointer == m_pointer)
        return;
    m_pointer = pointer;
    switch (pointer) {
    case Pointer::Default:
        restoreOwnCursors();
        break;
    case Pointer::Busy:
        showEverywhere(QCursor(Qt::WaitCursor));
        break;
    case Pointer::Hand:
        showEverywhere(m_hand);
        break;
    }
}

void QtCursors::showEverywhere(const QCursor &cursor)
{
    if (!m_window)
        return;
    QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    // findChildren leaves out the window itself, so it is added first.
    widgets.prepend(m_window);
    for (QWidget *widget : std::as_const(widgets)) {
        // A child dialog's window() is the dialog itself, so it is skipped here.
        if (widget->window() != m_window)
            continue;
        const bool known = std::any_of(m_ownCursors.begin(), m_ownCursors.end(),
                                       [widget](const OwnCursor &own) {
                                           return own.widget == widget;
                                       });
        // Recorded on the first visit only, so going from Busy straight to Hand never records the
        // busy cursor as a widget's own.
        if (!known) {
            // WA_SetCursor tells a cursor set on the widget from an inherited one, which restoring
            // must unset instead of copying.
            m_ownCursors.push_back({widget, widget->testAttribute(Qt::WA_SetCursor)
                                                ? std::optional<QCursor>(widget->cursor())
                                                : std::nullopt});
        }
        widget->setCursor(cursor);
    }
}

void QtCursors::restoreOwnCursors()
{
    for (const OwnCursor &own : m_ownCursors) {
        // Null once the widget has been deleted.
        if (!own.widget)
            continue;
        if (own.cursor)
            own.widget->setCursor(*own.cursor);
        else
            own.widget->unsetCursor();
    }
    // Cleared so the next Busy or Hand records afresh, widgets added since included.
    m_ownCursors.clear();
}

} // namespace platform
