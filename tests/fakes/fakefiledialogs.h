// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filedialogs.h"

// Returns prepared paths (empty = the user cancelled) and records what was asked.
class FakeFileDialogs : public platform::FileDialogs
{
public:
    QStringList answer;
    QStringList titles;
    QStringList filters;

    QString saveAnswer;
    QStringList suggestions;

    QStringList openFiles(const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        return answer;
    }
    QString saveFile(const QString &title, const QString &filter,
                     const QString &suggested) override
    {
        titles << title;
        filters << filter;
        suggestions << suggested;
        return saveAnswer;
    }
};
