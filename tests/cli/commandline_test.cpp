// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Invocation
{
    std::vector<std::string> args; // after the program name
    bool commandLine;
};

class CommandLineDispatch : public testing::TestWithParam<Invocation>
{};

// Only the commands go to the command line; Qt's own options and anything else reach the
// window's QApplication, which reads or ignores them.
TEST_P(CommandLineDispatch, OnlyCommandsGoToTheCommandLine)
{
    std::vector<std::string> strings{"albrivo"};
    strings.insert(strings.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char *> argv;
    for (std::string &s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    EXPECT_EQ(cli::isCommandLineInvocation(int(strings.size()), argv.data()),
              GetParam().commandLine);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineDispatch,
    testing::Values(Invocation{{}, false}, Invocation{{"build"}, true},
                    Invocation{{"build", "--title", "T"}, true}, Invocation{{"--help"}, true},
                    Invocation{{"--version"}, true}, Invocation{{"-style", "fusion"}, false},
                    Invocation{{"-platform", "offscreen"}, false},
                    Invocation{{"-style=fusion", "build"}, false}, Invocation{{""}, false},
                    Invocation{{"--helpful"}, false}, Invocation{{"Build"}, false},
                    Invocation{{"photo.jpg"}, false}));

} // namespace
