// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/textprompt.h"

class QWidget;

namespace platform {

// QInputDialog behind the TextPrompt seam, modal to the given window.
class QtTextPromptDialog : public TextPrompt
{
public:
    explicit QtTextPromptDialog(QWidget *owner)
        : m_owner(owner)
    {}
    QString ask(const QString &caption, const QString &message,
                const QString &initialText) override;

private:
    QWidget *m_owner;
};

} // namespace platform
