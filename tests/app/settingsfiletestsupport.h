// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qsettingsbackend.h"
#include "tests/platform/sandboxedconfig.h"

#include <QFile>

namespace testsupport {

class SettingsFileTest : public SandboxedConfig
{
protected:
    // QSettings shares what it parsed among all objects of one process; reading a copy
    // under a new name reads what is really on disk.
    platform::OpenedSettings reopenFromDisk(const QString &fileName, const QString &section)
    {
        const QString copy = path(QStringLiteral("disk-copy-%1.conf").arg(++m_copies));
        EXPECT_TRUE(QFile::copy(fileName, copy)) << qPrintable(fileName);
        return platform::QSettingsBackend::open(copy, section);
    }

private:
    int m_copies = 0;
};

} // namespace testsupport
