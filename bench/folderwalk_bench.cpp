// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a folder tree of 100,000 files ("Add All File(s) In Folder", answer "*"), from
// the prompt's answer to the rows in the list, through the real command and file system.
#include "imagelist/addcommands.h"
#include "imagelist/imagelist.h"
#include "tests/fakes/fakefolderpicker.h"
#include "tests/fakes/fakefolderwalkobserver.h"
#include "tests/fakes/faketextprompt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 100000;

// Three of every four files are pictures, so the rule that drops the rest is exercised.
const QTemporaryDir &treeWith(int filesPerFolder)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> trees;
    auto &tree = trees[filesPerFolder];
    if (tree)
        return *tree;
    tree = std::make_unique<QTemporaryDir>();
    static const char *const kSuffixes[] = {".jpg", ".JPG", ".gif", ".txt"};
    for (int folder = 0; folder < kFiles / filesPerFolder; ++folder) {
        // Two levels, so the walk's level order has work to do.
        const QString dir = tree->filePath(QStringLiteral("g%1/f%2").arg(folder % 10).arg(folder));
        QDir().mkpath(dir);
        for (int file = 0; file < filesPerFolder; ++file) {
            QFile out(dir + QStringLiteral("/p%1").arg(file) + QLatin1String(kSuffixes[file % 4]));
            out.open(QIODevice::WriteOnly);
        }
    }
    return *tree;
}

void BM_AddFolderTree(benchmark::State &state)
{
    const QTemporaryDir &tree = treeWith(static_cast<int>(state.range(0)));
    FakeTextPrompt prompt;
    prompt.answer = QStringLiteral("*");
    FakeFolderPicker picker;
    picker.answer = tree.path();
    FakeFolderWalkObserver observer;
    for (auto _ : state) {
        imagelist::ImageList list;
        imagelist::AddCommands commands(list, {nullptr, &prompt, &picker, nullptr, nullptr,
                                               &observer});
        commands.addAllFilesInFolder();
        if (list.count() != kFiles * 3 / 4)
            state.SkipWithError("wrong number of rows");
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_AddFolderTree)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
