// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Modal message boxes, with one OK button unless they ask. Core logic reaches them only through this seam,
// so tests never block on a real box.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Exclamation icon ("You forgot to input Gallery Title.", "Application Error", ...).
    virtual void warning(const QString &title, const QString &text) = 0;
    // The same, with a smaller second text below the first ("Must be numeric value." and
    // which field holds what).
    virtual void warningWithDetails(const QString &title, const QString &text,
                                    const QString &details) = 0;
    // No icon ("Done.").
    virtual void plain(const QString &title, const QString &text) = 0;
    // No icon, with a smaller second text below the first ("Done." and what was made where).
    virtual void plainWithDetails(const QString &title, const QString &text,
                                  const QString &details) = 0;
    // Question icon with the buttons Replace and Cancel; true when Replace was pressed.
    virtual bool askReplace(const QString &title, const QString &text) = 0;
};

} // namespace platform
