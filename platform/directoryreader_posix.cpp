// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/directoryreader.h"

#include <QFile>

#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Lets unique_ptr close the stream on every return path.
struct DirCloser
{
    void operator()(DIR *dir) const { closedir(dir); }
};

// Fills kind and symLink; false when the entry is neither a folder nor a file.
bool classify(const QByteArray &folder, const dirent &raw, DirectoryEntry &entry)
{
    if (raw.d_type == DT_DIR || raw.d_type == DT_REG) {
        entry.kind = raw.d_type == DT_DIR ? DirectoryEntry::Kind::Folder
                                          : DirectoryEntry::Kind::File;
        return true;
    }
    // Other known types (sockets, devices, FIFOs) are dropped; links, and file systems that leave
    // d_type unknown, are settled by stat.
    if (raw.d_type != DT_LNK && raw.d_type != DT_UNKNOWN)
        return false;
    const QByteArray path = folder + '/' + raw.d_name;
    struct stat target = {};
    // stat follows the link, so one leading nowhere fails and is left out.
    if (::stat(path.constData(), &target) != 0)
        return false;
    struct stat own = {};
    // With DT_UNKNOWN only lstat can tell whether the entry itself is a link; if lstat fails, it
    // counts as none.
    entry.symLink = raw.d_type == DT_LNK
                    || (::lstat(path.constData(), &own) == 0 && S_ISLNK(own.st_mode));
    if (S_ISDIR(target.st_mode))
        entry.kind = DirectoryEntry::Kind::Folder;
    else if (S_ISREG(target.st_mode))
        entry.kind = DirectoryEntry::Kind::File;
    else
        return false;
    return true;
}

} // namespace

std::vector<DirectoryEntry> readDirectory(const QString &folder)
{
    std::vector<DirectoryEntry> entries;
    const QByteArray encodedFolder = QFile::encodeName(folder);
    const std::unique_ptr<DIR, DirCloser> dir(opendir(encodedFolder.constData()));
    if (!dir)
        return entries;
    while (const dirent *raw = readdir(dir.get())) {
        const QByteArray name(raw->d_name);
        if (name == "." || name == "..")
            continue;
        DirectoryEntry entry;
        if (!classify(encodedFolder, *raw, entry))
            continue;
        entry.name = QFile::decodeName(name);
        // A name whose decoded text does not encode back to the same bytes, such as invalid UTF-8
        // under a UTF-8 locale, is marked undecodable.
        entry.decodable = QFile::encodeName(entry.name) == name;
        entry.hidden = name.startsWith('.');
        entries.push_back(std::move(entry));
    }
    // readdir's order depends on the file system.
    sortByName(entries);
    return entries;
}

} // namespace platform
