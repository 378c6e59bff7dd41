// SPDX-License-Identifier: GPL-3.0-or-later
// What the undo history of the image list costs: the heap that 100 clears of 10,000 rows
// keep alive, against the heap of the rows themselves, and how long a clear and its undo
// take on a long list.
#include "imagelist/editcommands.h"
#include "imagelist/imagelist.h"
#include "imagelist/listcontrol.h"
#include "imagelist/listhistory.h"
#include "imagelist/liststep.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

using imagelist::ImageEntry;

class NoControl : public imagelist::ListControl
{
public:
    void ensureVisible(int) override {}
    void focusList() override {}
};

// Fresh strings on every call, as a folder read from disk gives them.
std::vector<ImageEntry> makeRows(int count, int batch)
{
    std::vector<ImageEntry> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("/home/user/Pictures/Holiday %1/IMG_%2.JPG")
                            .arg(batch)
                            .arg(i, 6, 10, QLatin1Char('0')),
                        i % 2 ? QStringLiteral("Beach, day %1").arg(i % 30) : QString(),
                        i % 3 ? QString() : QStringLiteral("Sunset\r\nwith friends")});
    return rows;
}

// Both the heap proper and the large blocks malloc maps on their own (a 10,000-row array).
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void addAsOneStep(imagelist::ImageList &list, std::vector<ImageEntry> rows)
{
    const imagelist::ListStep step(list, {QStringLiteral("Add All File(s) In Folder"), {}, 0});
    list.appendAll(rows);
}

// history_MiB: the heap the list and its history hold after the user added a fresh folder
// of `rows` rows and cleared the list, 100 times over. rows_MiB: the heap of 100 such lists
// alive at once, the text every undo must be able to bring back. overhead_MiB: the rest,
// what the history costs beyond keeping those rows.
void hundredClears(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    constexpr int kClears = 100;
    for (auto _ : state) {
        const size_t base = heapInUse();
        {
            std::vector<std::vector<ImageEntry>> alive;
            for (int i = 0; i < kClears; ++i)
                alive.push_back(makeRows(rows, i));
            state.counters["rows_MiB"] = double(heapInUse() - base) / (1 << 20);
        }
        const size_t before = heapInUse();
        imagelist::ImageList list;
        imagelist::ListHistory history(list);
        NoControl control;
        imagelist::EditCommands edits(list, control, nullptr);
        for (int i = 0; i < kClears; ++i) {
            addAsOneStep(list, makeRows(rows, i));
            edits.clearList();
        }
        const double held = double(heapInUse() - before) / (1 << 20);
        state.counters["history_MiB"] = held;
        state.counters["overhead_MiB"] = held - state.counters["rows_MiB"];
        state.counters["steps"] = history.stack().count();
    }
}
BENCHMARK(hundredClears)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

void clearAndUndo(benchmark::State &state)
{
    imagelist::ImageList list;
    imagelist::ListHistory history(list);
    NoControl control;
    imagelist::EditCommands edits(list, control, nullptr);
    addAsOneStep(list, makeRows(static_cast<int>(state.range(0)), 0));
    for (auto _ : state) {
        edits.clearList();
        history.undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(clearAndUndo)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
