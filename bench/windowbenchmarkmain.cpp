// SPDX-License-Identifier: GPL-3.0-or-later
// The main() of the benchmarks that show widgets: offscreen, with the process set up for
// pictures as the program's own main() sets it up (the list draws small pictures).
#include "pictures/pictureprocess.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    pictures::preparePictureProcess();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
