// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/editcommands.h"

#include "core/reportplaces.h"
#include "imagelist/filenamerules.h"
#include "imagelist/imagelist.h"
#include "imagelist/listcontrol.h"
#include "imagelist/listtexts.h"
#include "imagelist/liststatements.h"
#include "imagelist/liststep.h"
#include "platform/statementtrap.h"

#include <algorithm>

namespace imagelist {
namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

StepLabel removalLabel(const QString &name)
{
    return {text(kStepRemove).arg(name), text(kNoticeRemoved).arg(name), 0};
}

} // namespace

EditCommands::EditCommands(ImageList &list, ListControl &control, platform::ErrorSink *errors)
    : m_list(list)
    , m_control(control)
    , m_errors(errors)
{}

void EditCommands::moveUp()
{
    moveSelected(-1);
}

void EditCommands::moveDown()
{
    moveSelected(+1);
}

// Every step runs even when an earlier one found no row: with rows but no selection,
// Move Down moves nothing yet still selects and shows the first row.
void EditCommands::moveSelected(int offset)
{
    const std::vector<int> selected = m_list.selectedPositions();
    if (selected.size() > 1) {
        moveSeveral(selected, offset);
        return;
    }
    const int p = m_list.selectedPosition();
    const bool blocked = offset < 0 ? p < 2 : p >= m_list.count();
    if (blocked) {
        m_control.focusList();
        return;
    }
    const int target = p + offset;
    const ListStep step(m_list, {text(offset < 0 ? kStepMoveUp : kStepMoveDown), {}, 0});
    if (m_list.isValidPosition(p)) {
        const ImageEntry copy = m_list.entryAt(p);
        // Up: the copy goes in above the row before, so the original is then at p + 1.
        // Down: it goes in after the next row, and the original stays at p.
        if (offset < 0) {
            m_list.insertAt(target, copy);
            m_list.removeAt(p + 1);
        } else {
            m_list.insertAt(p + 2, copy);
            m_list.removeAt(p);
        }
    }
    if (m_list.select(target))
        m_control.ensureVisible(target);
    m_control.focusList();
}

// Each run of selected rows trades places with the row beyond it, so every selected row
// moves one place and they keep their order; a run against the end of the list stays, as
// one row there does.
void EditCommands::moveSeveral(const std::vector<int> &selected, int offset)
{
    std::vector<int> after = selected;
    {
        const ListStep step(m_list, {text(offset < 0 ? kStepMoveUp : kStepMoveDown), {}, 0});
        size_t first = 0;
        while (first < selected.size()) {
            size_t last = first;
            while (last + 1 < selected.size() && selected[last + 1] == selected[last] + 1)
                ++last;
            const int beyond = offset < 0 ? selected[first] - 1 : selected[last] + 1;
            if (m_list.isValidPosition(beyond)) {
                const ImageEntry passed = m_list.entryAt(beyond);
                m_list.removeAt(beyond);
                m_list.insertAt(offset < 0 ? selected[last] : selected[first], passed);
                for (size_t i = first; i <= last; ++i)
                    after[i] += offset;
            }
            first = last + 1;
        }
        const int lead = offset < 0 ? after.front() : after.back();
        m_list.setSelection({after, lead});
    }
    m_control.ensureVisible(offset < 0 ? after.front() : after.back());
    m_control.focusList();
}

void EditCommands::removeSelected()
{
    const std::vector<int> selected = m_list.selectedPositions();
    if (selected.empty())
        return;
    const ListStep step(m_list, selected.size() == 1
                                    ? removalLabel(shownFileName(m_list.entryAt(selected[0]).path))
                                    : StepLabel{text(kStepRemoveRows).arg(selected.size()),
                                                text(kNoticeRemovedRows).arg(selected.size()), 0});
    m_list.removeRows(selected);
    m_list.select(std::min(selected.front(), m_list.count()));
}

void EditCommands::removeDoubleClicked()
{
    const int p = m_list.selectedPosition();
    if (!m_list.isValidPosition(p))
        return;
    const ListStep step(m_list, removalLabel(shownFileName(m_list.entryAt(p).path)));
    m_list.removeAt(p);
}

void EditCommands::clearList()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kClearListHandler));
    const ListStep step(m_list, {text(kStepClearList),
                                 text(kNoticeClearedList).arg(m_list.count()), 0});
    trap.run(kClearRows, [&] { m_list.clear(); });
}

void EditCommands::clearTitles()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kClearTitlesHandler));
    const ListStep step(m_list, {text(kStepClearTitles), text(kNoticeClearedTitles), 0});
    const int count = m_list.count();
    for (int position = 1; position <= count; ++position)
        trap.run(kClearRowText, [&] { m_list.setTitle(position, QString()); });
}

void EditCommands::clearCaptions()
{
    platform::StatementTrap trap(m_errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kClearCaptionsHandler));
    const ListStep step(m_list, {text(kStepClearCaptions), text(kNoticeClearedCaptions), 0});
    const int count = m_list.count();
    for (int position = 1; position <= count; ++position)
        trap.run(kClearRowText, [&] { m_list.setCaption(position, QString()); });
}

} // namespace imagelist
