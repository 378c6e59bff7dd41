// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/listjournal.h"

namespace imagelist {

class ImageList;

// Marks the changes a command makes to the list as one undo step, for as long as it lives.
// Does nothing when the list keeps no history. Steps may nest; the outermost one counts.
class ListStep
{
public:
    ListStep(ImageList &list, const StepLabel &label);
    ~ListStep();

    ListStep(const ListStep &) = delete;
    ListStep &operator=(const ListStep &) = delete;

private:
    ListJournal *m_journal;
};

} // namespace imagelist
