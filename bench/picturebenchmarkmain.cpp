// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of the benchmarks that make pictures: the process is set up for pictures as the
// program's own main() sets it up, so the figures are those the program would show.
#include "pictures/pictureprocess.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    pictures::preparePictureProcess();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
