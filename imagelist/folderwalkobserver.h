// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace imagelist {

struct WalkProgress
{
    qsizetype foldersFound = 0;
    qsizetype filesFound = 0;
};

// What a folder walk tells the window while it runs on the UI thread.
//
// walkProgress() is called once per folder searched and once per entry found, so a walk
// of 100,000 files calls it 100,000 times: the implementation processes pending events
// only every few milliseconds and may show the figures. Returning false abandons the
// command, which then adds nothing; the window does so once it has begun to close, so
// the list it saves is never half-filled. Events processed inside walkProgress() may run
// other list commands; the walk then appends its rows after whatever they left.
class FolderWalkObserver
{
public:
    virtual ~FolderWalkObserver() = default;
    // The hourglass, for the "Add All File(s) In Folder" command only.
    virtual void walkStarted() = 0;
    virtual bool walkProgress(const WalkProgress &progress) = 0;
    virtual void walkFinished() = 0;
};

} // namespace imagelist
