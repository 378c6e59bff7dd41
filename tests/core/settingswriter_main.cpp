// SPDX-License-Identifier: GPL-3.0-or-later
// Writes settings through the store over and over, printing each finished generation, so
// that tests can kill it mid-write or run two at once against one file.
//   albrivo_settings_writer FILE KEY[,KEY...] GENERATIONS(0: until killed) SIZE
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "platform/qsettingsbackend.h"
#include "tests/core/settingswritervalues.h"
#include "imagelist/storedimagelist.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 5)
        return 2;
    const QStringList keys = args[2].split(QLatin1Char(','));
    const int generations = args[3].toInt();
    const int size = args[4].toInt();

    platform::OpenedSettings opened = platform::QSettingsBackend::open(
        args[1], QString::fromLatin1(core::kSettingsSection));
    if (opened.problem) {
        std::fprintf(stderr, "unreadable: %s\n", qPrintable(opened.problem->reason));
        return 3;
    }
    core::SettingsStore store(*opened.backend);
    for (int generation = 0; generations == 0 || generation < generations; ++generation) {
        for (const QString &key : keys) {
            const bool ok = settingswriter::isImages(key)
                                ? imagelist::writeImageList(store, settingswriter::rowsFor(generation,
                                                                                     size / 64))
                                : store.write(key, settingswriter::valueFor(key, generation, size));
            if (!ok)
                return 4;
        }
        std::printf("%d\n", generation);
        std::fflush(stdout);
    }
    return 0;
}
