// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/messageboxes.h"

#include <QString>

#include <functional>
#include <vector>

// Records every box instead of showing it. onShown runs while the box would be open,
// so a test can look at the window behind it.
class FakeMessageBoxes : public platform::MessageBoxes
{
public:
    enum class Kind { Warning, Plain, Question };
    struct Box
    {
        Kind kind;
        QString title;
        QString text;
        QString details = {};
        QString more = {};  // the text to unfold
        QString check = {}; // the check box's text
    };

    std::vector<Box> shown;
    std::function<void()> onShown;
    bool replace = false; // the answer to ask(ReplaceOrCancel)
    bool yes = false;     // the answer to ask(YesOrNo)
    bool tick = false;    // whether the user ticks the check box of warningWithCheck()

    void warning(const QString &title, const QString &text) override
    {
        record(Kind::Warning, title, text);
    }
    bool warningWithCheck(const QString &title, const QString &text, const QString &check) override
    {
        record(Kind::Warning, title, text, {}, {}, check);
        return tick;
    }
    void warningWithDetails(const QString &title, const QString &text, const QString &details,
                            const QString &more) override
    {
        record(Kind::Warning, title, text, details, more);
    }
    void plain(const QString &title, const QString &text) override
    {
        record(Kind::Plain, title, text);
    }

    void plainWithDetails(const QString &title, const QString &text, const QString &details,
                          const QString &more) override
    {
        record(Kind::Plain, title, text, details, more);
    }
    bool ask(const QString &title, const QString &text, Question question) override
    {
        record(Kind::Question, title, text);
        return question == Question::YesOrNo ? yes : replace;
    }

private:
    void record(Kind kind, const QString &title, const QString &text, const QString &details = {},
                const QString &more = {}, const QString &check = {})
    {
        shown.push_back({kind, title, text, details, more, check});
        if (onShown)
            onShown();
    }
};
