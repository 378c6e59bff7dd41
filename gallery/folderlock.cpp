// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/folderlock.h"

#include <QDir>
#include <QLockFile>

namespace gallery {

FolderLock::FolderLock(const QString &folder)
{
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(folder + QLatin1String(kFileName));
    m_lock->setStaleLockTime(0);
    // tryLock(0) does not wait. Only LockFailedError means a live holder; other errors leave
    // heldByAnother false, so writing proceeds and fails where it fails.
    m_heldByAnother = !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError;
}

FolderLock::~FolderLock() = default;

} // namespace gallery
