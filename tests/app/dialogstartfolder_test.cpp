// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogstartfolder.h"
#include "tests/platform/sandboxedconfig.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using app::DialogStartFolder;

using DialogStartFolderTest = testsupport::SandboxedConfig;

// One test, because the folder last chosen lives for the whole run.
TEST_F(DialogStartFolderTest, OpensWhereTheUserLastChoseElseInPicturesElseAtHome)
{
    const QString pictures = path(QStringLiteral("My Pictures"));
    // The pictures folder is named here but not yet created, so current() has to pass over it.
    nameUserFolder("XDG_PICTURES_DIR", pictures);
    EXPECT_EQ(DialogStartFolder::current(), QDir::homePath()) << "pictures folder missing";

    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(DialogStartFolder::current(), pictures);

    const QString trip = path(QStringLiteral("Trip 2026/day 2"));
    ASSERT_TRUE(QDir().mkpath(trip));
    // Remembering a file path makes its folder the start folder.
    DialogStartFolder::remember(trip + QStringLiteral("/IMG_0001.JPG"));
    EXPECT_EQ(DialogStartFolder::current(), trip) << "a chosen file gives its folder";

    DialogStartFolder::remember(QString());
    EXPECT_EQ(DialogStartFolder::current(), trip) << "a cancelled dialog changes nothing";

    const QString output = path(QStringLiteral("Web"));
    ASSERT_TRUE(QDir().mkpath(output));
    DialogStartFolder::remember(output);
    EXPECT_EQ(DialogStartFolder::current(), output) << "a chosen folder is itself";

    // With the remembered folder gone, current() falls back to the pictures folder, which still
    // exists, rather than going straight to home.
    ASSERT_TRUE(QDir(output).removeRecursively());
    EXPECT_EQ(DialogStartFolder::current(), pictures) << "a vanished folder is passed over";
}

} // namespace
