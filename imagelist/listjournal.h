// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/imageentry.h"

#include <QString>

#include <vector>

namespace imagelist {

// How a command names the change it is about to make, for the undo menu and the status line.
struct StepLabel
{
    QString text;   // "Remove IMG_0042.jpg": shown as Undo "…" / Redo "…"
    QString notice; // "Removed IMG_0042.jpg": said under the list; empty for quiet steps
    // Steps with the same non-zero key that follow each other become one (a row dragged
    // across many rows is undone in one go).
    int mergeKey = 0;
};

// What ImageList tells whoever keeps its history: every change, with what it takes to undo
// it. Removed rows are handed over, never copied, so a cleared list of any length costs
// the history no copy of its text. Changes arrive between beginStep() and endStep() when a
// command made them; a change outside any step was made by no command (the restore at
// start-up). Calls come on the list's thread.
class ListJournal
{
public:
    virtual ~ListJournal() = default;

    virtual void beginStep(const StepLabel &label) = 0;
    virtual void endStep() = 0;

    // Rows now at position .. position + count - 1 were inserted.
    virtual void rowsInserted(int position, int count) = 0;
    // These rows stood at position .. position + rows.size() - 1.
    virtual void rowsRemoved(int position, std::vector<ImageEntry> rows) = 0;
    virtual void rowReplaced(int position, const ImageEntry &before, const ImageEntry &after) = 0;
};

} // namespace imagelist
