// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingsfiles.h"
#include "platform/qsettingsbackend.h"
#include "tests/platform/sandboxedconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace testsupport {

// The settings' keys and section are Latin-1 constants.
inline QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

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

    // The same for the settings file and the image list's file beside it, as a pair.
    core::OpenedSettingsFiles reopenBothFromDisk(const QString &fileName, const QString &section)
    {
        const QString copy = path(QStringLiteral("disk-copy-%1/Albrivo.conf").arg(++m_copies));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
        for (const auto &[from, to] :
             {std::pair(fileName, copy),
              std::pair(core::SettingsFiles::listFileName(fileName),
                        core::SettingsFiles::listFileName(copy))}) {
            if (QFileInfo::exists(from)) {
                EXPECT_TRUE(QFile::copy(from, to)) << qPrintable(from);
            }
        }
        return core::SettingsFiles::open(copy, section);
    }

private:
    int m_copies = 0;
};

} // namespace testsupport
