// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stop_token>
#include <vector>

namespace gallery {

// One file of a gallery's ZIP: where it is read from and the name it has inside.
struct ArchiveMember
{
    QString path;
    QString name;

    friend bool operator==(const ArchiveMember &, const ArchiveMember &) = default;
};

// The ZIP of a gallery's photos, named after the gallery's title made safe (pagenames.h),
// or "gallery.zip" when nothing of the title is left: the visitor's disk then holds
// "Summer-in-the-Hills.zip", not a name that says nothing.
QString archiveFileName(const QString &title);

// Writes a ZIP of `members` to `target` with libarchive, each member read and written in
// blocks so memory stays the same whatever the photos weigh. Photos are compressed already,
// so the members are stored, not deflated: deflating costs time and saves next to nothing.
// The ZIP is written under a temporary name beside `target` and takes its name once whole.
// Throws platform::Failure when a member cannot be read or the ZIP cannot be written. Once
// `stop` is requested it begins no further member and returns false, `target` as it was.
bool writeArchive(const QString &target, const std::vector<ArchiveMember> &members,
                  std::stop_token stop = {});

} // namespace gallery
