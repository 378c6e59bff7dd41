// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace cli {

namespace {
constexpr char kUsage[] =
    "Usage: albrivo build [--title TEXT] [--description TEXT] [--thumbnail-width N]\n"
    "                     [--thumbnail-height N] [--preview-width N] [--preview-height N]\n"
    "                     [--disable-image-dimension] [--background-color N|#RRGGBB]\n"
    "                     [--output-folder DIR] [--list FILE] [--from-settings] [--open]\n"
    "                     [IMAGE...]\n";
}

bool isCommandLineInvocation(int argc, char **argv)
{
    return argc >= 2 && argv[1][0] != '\0';
}

int runCommandLine(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace cli
