// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/directoryreader.h"

#include <QDirIterator>
#include <QFileInfo>


namespace platform {

// Without QDir::System the iterator leaves out FIFOs, sockets, devices and links that lead
// nowhere, as the POSIX reader does. It also drops names that are not valid in the system's
// encoding, so `decodable` stays true and such files go unseen rather than counted: only
// Linux file systems hold such names; Windows and macOS store every name as Unicode.
std::vector<DirectoryEntry> readDirectory(const QString &folder)
{
    std::vector<DirectoryEntry> entries;
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        DirectoryEntry entry;
        if (info.isDir())
            entry.kind = DirectoryEntry::Kind::Folder;
        else if (info.isFile())
            entry.kind = DirectoryEntry::Kind::File;
        else
            continue;
        entry.name = info.fileName();
        entry.symLink = info.isSymbolicLink();
        entry.hidden = entry.name.startsWith(QLatin1Char('.'));
        entries.push_back(std::move(entry));
    }
    sortByName(entries);
    return entries;
}

} // namespace platform
