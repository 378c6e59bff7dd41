// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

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

} // namespace platform
