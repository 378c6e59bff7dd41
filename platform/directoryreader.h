// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <algorithm>
#include <vector>

// Reading one folder's entries for the folder walk.
namespace platform {

struct DirectoryEntry
{
    enum class Kind { Folder, File };

    QString name;
    Kind kind = Kind::File;
    bool symLink = false;
    bool hidden = false; // the name begins with "."
    // False when the name's bytes are not valid in the system's encoding: the name then
    // holds a lossy rendering, good for matching but not for opening the file again.
    bool decodable = true;
};

// The folders and files in folder (links followed), without "." and "..", sorted by name
// regardless of case so that every run sees the same order. Entries that are neither a
// folder nor a file (sockets, devices, links that lead nowhere) are left out; a folder
// that cannot be read gives no entries. Reads raw names, since Qt's own iterator drops
// names it cannot decode without a trace; the portable build (directoryreader_qt.cpp) uses
// that iterator and so never sees, nor counts, such a name. Safe on any thread.
std::vector<DirectoryEntry> readDirectory(const QString &folder);

// The order readDirectory() gives, the same in both builds, since the walk's results follow it.
inline void sortByName(std::vector<DirectoryEntry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry &a, const DirectoryEntry &b) {
        const int folded = a.name.compare(b.name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
}

} // namespace platform
