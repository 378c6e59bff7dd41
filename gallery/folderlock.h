// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QLockFile;
QT_END_NAMESPACE

namespace gallery {

// Keeps a second build, in this process or another, out of a gallery folder while a build
// writes there: two at once would delete each other's pictures as stale and each leave a
// record of only its own files. The lock is the file ".albrivo-gallery.lock" beside the
// record, made with the owner's process id; a lock whose owner has died is taken over, so a
// killed build never locks the folder for good. No age makes a lock stale, since a large
// build runs for hours. The file is removed when the lock is let go.
//
// Used on the building thread only.
class FolderLock
{
public:
    static constexpr char kFileName[] = ".albrivo-gallery.lock";

    // Makes the folder (ending with "/", or empty for the current one) when it is missing and
    // takes its lock. A folder that cannot be made or written takes no lock; the build then
    // reports what it cannot write where it fails.
    explicit FolderLock(const QString &folder);
    ~FolderLock();

    // Another build, still running, holds the folder.
    bool heldByAnother() const { return m_heldByAnother; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldByAnother = false;
};

} // namespace gallery
