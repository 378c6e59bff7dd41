// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-archive-bench: the gallery's ZIP alone: writes OUT.zip of the given files as a build
// writes it (gallery/galleryarchive.h), then prints the milliseconds it took and the peak
// resident memory of the process in KiB, tab-separated.
// Usage: albrivo-archive-bench OUT.zip FILE...
#include "gallery/galleryarchive.h"
#include "platform/errorsink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: albrivo-archive-bench OUT.zip FILE...\n");
        return 2;
    }
    std::vector<gallery::ArchiveMember> members;
    for (const QString &path : args.mid(1))
        members.push_back({path, QFileInfo(path).fileName()});
    QElapsedTimer timer;
    timer.start();
    try {
        gallery::writeArchive(args[0], members);
    } catch (const platform::Failure &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.description()));
        return 1;
    }
    const qint64 ms = timer.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld\t%ld\n", static_cast<long long>(ms), usage.ru_maxrss);
    return 0;
}
