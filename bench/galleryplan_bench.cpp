// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"

#include <benchmark/benchmark.h>

// Planning the names of a gallery whose rows all share one name (a camera's folder listed
// many times, or photos all titled alike): each row gets NAME-2, NAME-3, ... The target is
// 100,000 rows in under a second.
namespace {

void planOneName(benchmark::State &state)
{
    const std::vector<imagelist::ImageEntry> rows(static_cast<size_t>(state.range(0)),
                                                  {QStringLiteral("/photos/IMG_0001.JPG"),
                                                   QString(), QString()});
    for (auto _ : state)
        benchmark::DoNotOptimize(gallery::planGallery(QStringLiteral("/out/"), rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(planOneName)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
