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
    };

    std::vector<Box> shown;
    std::function<void()> onShown;
    bool replace = false; // the answer to askReplace()

    void warning(const QString &title, const QString &text) override
    {
        record(Kind::Warning, title, text);
    }
    void warningWithDetails(const QString &title, const QString &text,
                            const QString &details) override
    {
        record(Kind::Warning, title, text, details);
    }
    void plain(const QString &title, const QString &text) override
    {
        record(Kind::Plain, title, text);
    }

    void plainWithDetails(const QString &title, const QString &text,
                          const QString &details) override
    {
        record(Kind::Plain, title, text, details);
    }
    bool askReplace(const QString &title, const QString &text) override
    {
        record(Kind::Question, title, text);
        return replace;
    }

private:
    void record(Kind kind, const QString &title, const QString &text, const QString &details = {})
    {
        shown.push_back({kind, title, text, details});
        if (onShown)
            onShown();
    }
};
