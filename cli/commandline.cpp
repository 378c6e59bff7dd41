// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include "cli/buildarguments.h"
#include "cli/buildcommand.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace cli {

// Only argv[1] is checked, and only these three exact words select the command line.
bool isCommandLineInvocation(int argc, char **argv)
{
    if (argc < 2)
        return false;
    for (const char *command : {"build", "--help", "--version"}) {
        if (std::strcmp(argv[1], command) == 0)
            return true;
    }
    return false;
}

int runCommandLine(int argc, char **argv, const StoredStateLoader &loadStoredState)
{
    // The application object must exist before arguments() is read and before the build runs.
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("build"))
        return runBuildCommand(args.mid(1), loadStoredState);
    if (!args.isEmpty() && args.first() == QLatin1String("--help")) {
        std::fputs(buildUsage().constData(), stdout);
        return 0;
    }
    if (!args.isEmpty() && args.first() == QLatin1String("--version")) {
        std::fputs("albrivo " ALBRIVO_VERSION "\n", stdout);
        return 0;
    }
    // An unknown word is named on standard error before the usage, and the exit is 2; with no
    // words at all only the usage is printed.
    if (!args.isEmpty())
        std::fprintf(stderr, "albrivo: unknown command \"%s\"\n", argv[1]);
    std::fputs(buildUsage().constData(), stderr);
    return 2;
}

} // namespace cli
