// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A real folder tree in a temporary folder, built from relative paths: a path ending
// in "/" is a folder, any other an empty file (parents made as needed).
class FileTree
{
public:
    explicit FileTree(const QStringList &entries = {}) { add(entries); }

    void add(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            const QString full = path(entry);
            if (entry.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir().mkpath(full)) << entry.toStdString();
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
            QFile file(full);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << entry.toStdString();
        }
    }

    // The root without a trailing separator, as the folder picker returns it.
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.path() + u'/' + relative; }

    // Paths made relative to the root again, for readable expectations.
    QStringList relative(const QStringList &paths) const
    {
        QStringList out;
        for (const QString &p : paths)
            out << (p.startsWith(root() + u'/') ? p.mid(root().size() + 1) : p);
        return out;
    }

private:
    QTemporaryDir m_dir;
};
