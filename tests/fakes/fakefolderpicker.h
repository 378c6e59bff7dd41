// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folderpicker.h"

#include <QStringList>

// Answers with a prepared folder (empty = the user cancelled) and records each request.
class FakeFolderPicker : public platform::FolderPicker
{
public:
    QString answer;
    QStringList instructions;
    QStringList startFolders;

    QString browseForFolder(const QString &instruction, const QString &startFolder) override
    {
        instructions << instruction;
        startFolders << startFolder;
        return answer;
    }
};
