// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/cursors.h"

#include <QCursor>
#include <QPointer>

#include <optional>
#include <vector>

class QWidget;

namespace platform {

// The window's pointer on Qt widgets.
//
// Like a window-wide pointer, a Busy or Hand pointer shows over the
// whole window, its text fields included; the Default pointer gives every control its own
// shape back (the text beam over text fields, the arrow elsewhere). Dialogs and other
// top-level windows keep their own pointers. UI thread only.
class QtCursors : public Cursors
{
public:
    QtCursors(QWidget *window, QCursor hand);
    ~QtCursors() override;

    // "HAND-M.CUR" from the program's folder when it holds a cursor picture; otherwise the
    // platform's pointing hand.
    static QCursor handCursor(const QString &programFolder);

    // The picture of the Hand state, loaded at start-up.
    void setHand(const QCursor &hand);

    Pointer pointer() const override { return m_pointer; }
    void setPointer(Pointer pointer) override;

private:
    struct OwnCursor
    {
        QPointer<QWidget> widget;
        std::optional<QCursor> cursor;
    };

    void showEverywhere(const QCursor &cursor);
    void restoreOwnCursors();

    QPointer<QWidget> m_window;
    QCursor m_hand;
    Pointer m_pointer = Pointer::Default;
    std::vector<OwnCursor> m_ownCursors;
};

} // namespace platform
