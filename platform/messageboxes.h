// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Modal message boxes, with one OK button unless they ask. Core logic reaches them only through this seam,
// so tests never block on a real box.
class MessageBoxes
{
public:
    // The buttons of a question, the first one being the answer true.
    enum class Question { ReplaceOrCancel, YesOrNo };

    virtual ~MessageBoxes() = default;
    // Exclamation icon ("You forgot to input Gallery Title.", "Application Error", ...).
    virtual void warning(const QString &title, const QString &text) = 0;
    // The same with a check box under the text, clear when shown; true when it was ticked.
    virtual bool warningWithCheck(const QString &title, const QString &text,
                                  const QString &check) = 0;
    // The same with a smaller second text below the first ("Must be numeric value." and
    // which field holds what) and, unless `more` is empty, a long text the user may unfold
    // (the failures of a build). Either may be empty.
    virtual void warningWithDetails(const QString &title, const QString &text,
                                    const QString &details, const QString &more) = 0;
    // No icon ("Done.").
    virtual void plain(const QString &title, const QString &text) = 0;
    // No icon, with a smaller second text below the first ("Done." and what was made where)
    // and, unless `more` is empty, a long text the user may unfold.
    virtual void plainWithDetails(const QString &title, const QString &text,
                                  const QString &details, const QString &more) = 0;
    // Question icon with the question's two buttons, the second one the default; true for
    // the first.
    virtual bool ask(const QString &title, const QString &text, Question question) = 0;
};

} // namespace platform
