// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// A modal one-line text prompt with OK and Cancel.
class TextPrompt
{
public:
    virtual ~TextPrompt() = default;
    // The message may hold lone CR characters as line breaks. Returns the text as typed,
    // or empty text when the user cancels.
    virtual QString ask(const QString &caption, const QString &message,
                        const QString &initialText) = 0;
};

} // namespace platform
