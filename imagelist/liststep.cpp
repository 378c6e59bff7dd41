// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/liststep.h"

#include "imagelist/imagelist.h"

namespace imagelist {

// A null journal means the list keeps no history; beginStep here and endStep in the destructor
// span the object's scope.
ListStep::ListStep(ImageList &list, const StepLabel &label)
    : m_journal(list.journal())
{
    if (m_journal)
        m_journal->beginStep(label);
}

ListStep::~ListStep()
{
    if (m_journal)
        m_journal->endStep();
}

} // namespace imagelist
