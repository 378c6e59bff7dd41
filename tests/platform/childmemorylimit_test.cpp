// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/childmemorylimit.h"
#include "platform/implementation.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The address-space limit a shell started with `bytes` sees, in KB or "unlimited".
QByteArray limitSeenByChild(qint64 bytes)
{
    // The address-space limit is applied to the QProcess before start(), so it reaches the shell
    // when the shell launches; `ulimit -v` then prints that limit in KB.
    QProcess child;
    platform::limitChildMemory(child, bytes);
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -v")});
    EXPECT_TRUE(child.waitForFinished(10'000));
    return child.readAllStandardOutput().trimmed();
}

TEST(ChildMemoryLimit, CapsTheChildOnlyWhenAskedAndOnlyInThePosixBuild)
{
    // A cap of 0 means no cap, so this is whatever limit the test process passes on, used as the
    // baseline for the other two runs.
    const QByteArray inherited = limitSeenByChild(0);
    ASSERT_FALSE(inherited.isEmpty());
    // 256LL << 20 is 268,435,456 bytes, and 268,435,456 / 1024 = 262144, the KB figure `ulimit -v`
    // prints when the Posix build applies the cap.
    const QByteArray capped = limitSeenByChild(256LL << 20);
    if (platform::implementation() == platform::Implementation::Posix)
        EXPECT_EQ(capped, QByteArray("262144"));
    else
        EXPECT_EQ(capped, inherited) << "the portable build sets no limit";
    // A third child asked for no cap must see the baseline again, which shows the earlier cap
    // changed only that child and not the test process.
    EXPECT_EQ(limitSeenByChild(0), inherited) << "a cap must not stay with the parent";
}

} // namespace
