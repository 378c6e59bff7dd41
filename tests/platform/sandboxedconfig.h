// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// Points the per-user config folder at a fresh temporary folder for one test, so no test
// ever touches the real home.
class SandboxedConfig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    }
    void TearDown() override
    {
        if (m_hadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Names a user folder the way a Linux desktop does, in <config home>/user-dirs.dirs
    // ("XDG_DESKTOP_DIR", "XDG_PICTURES_DIR", ...); replaces whatever was named before.
    void nameUserFolder(const char *key, const QString &folder)
    {
        QFile dirs(path(QStringLiteral("user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write(QByteArray(key) + "=\"" + folder.toUtf8() + "\"\n");
    }

private:
    QTemporaryDir m_dir;
    bool m_hadConfigHome = false;
    QByteArray m_oldConfigHome;
};

} // namespace testsupport
