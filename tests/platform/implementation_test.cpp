// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/implementation.h"

#include <gtest/gtest.h>

namespace {

// A run of the suite with -DALBRIVO_PORTABLE_PLATFORM=ON proves the Qt-only files only if
// those are the files it linked.
TEST(Implementation, IsTheOneTheBuildWasConfiguredFor)
{
    EXPECT_EQ(platform::implementation(), ALBRIVO_PORTABLE_PLATFORM
                                              ? platform::Implementation::Portable
                                              : platform::Implementation::Posix);
}

} // namespace
