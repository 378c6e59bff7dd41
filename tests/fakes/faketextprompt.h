// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/textprompt.h"

#include <QStringList>

// Answers with a prepared text (empty = the user cancelled) and records the question.
class FakeTextPrompt : public platform::TextPrompt
{
public:
    QString answer;
    QStringList captions;
    QStringList messages;
    QStringList initialTexts;

    QString ask(const QString &caption, const QString &message,
                const QString &initialText) override
    {
        captions << caption;
        messages << message;
        initialTexts << initialText;
        return answer;
    }
};
