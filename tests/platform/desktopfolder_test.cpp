// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopfolder.h"
#include "tests/platform/sandboxedconfig.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The sandboxed config lets each test name its own desktop folder without touching the real user
// settings.
class DesktopFolderTest : public testsupport::SandboxedConfig
{
protected:
    // Records `folder` under the XDG_DESKTOP_DIR key, which is the key both lookups below read.
    void nameDesktop(const QString &folder) { nameUserFolder("XDG_DESKTOP_DIR", folder); }
};

TEST_F(DesktopFolderTest, NamedDesktopEndsWithExactlyOneSeparator)
{
    // The blank in the name checks that a path containing spaces comes back whole.
    const QString desk = path(QStringLiteral("My Desk"));
    ASSERT_TRUE(QDir().mkpath(desk));
    nameDesktop(desk);
    EXPECT_EQ(platform::getSpecialFolderPath(QStandardPaths::DesktopLocation), desk);
    // getSpecialFolderPath returns the folder exactly as named, while desktopFolder returns it
    // with native separators and exactly one separator appended.
    EXPECT_EQ(platform::desktopFolder(), QDir::toNativeSeparators(desk) + QDir::separator());
}

TEST_F(DesktopFolderTest, MissingDesktopFallsBackToTheHomeFolder)
{
    // The named folder is never created, so desktopFolder must ignore it and give the home folder
    // in the same native, one-separator form.
    nameDesktop(path(QStringLiteral("no such folder")));
    EXPECT_EQ(platform::desktopFolder(),
              QDir::toNativeSeparators(QDir::homePath()) + QDir::separator());
}

} // namespace
