// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderseparator.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(WithTrailingSeparator, ExactlyOneSeparatorAndEmptyStaysEmpty)
{
    const QString native = QDir::separator();
    // Each pair is an input folder and its expected result. A separator is added only when the
    // path does not already end in '/' or the native separator: "/" stays "/", while "/photos"
    // gains one.
    const std::pair<QString, QString> cases[] = {
        {"/", "/"},
        {"/photos", "/photos" + native},
        {"/photos/", "/photos/"},
        {"photos", "photos" + native},
        {"/a b/c.d", "/a b/c.d" + native},
        {"/photos" + native, "/photos" + native},
        // The current folder: a name joined to it must stay relative.
        {"", ""},
    };
    // Streaming the input after a failure shows which case failed, because all cases share this
    // one test.
    for (const auto &[folder, expected] : cases)
        EXPECT_EQ(platform::withTrailingSeparator(folder), expected) << folder.toStdString();
}

} // namespace
