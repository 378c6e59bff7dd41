// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryrecord.h"

#include <QString>

#include <optional>

namespace gallery {

// Which gallery a build makes: the document it comes from (empty for the gallery kept in the
// settings) and its title.
struct GalleryIdentity
{
    QString document;
    QString title;
};

// A gallery of its own in a build's output folder, which that build would take apart: its
// title, its pages (index.html included) and how many of its files are there, every one of
// which the build replaces or removes.
struct OtherGallery
{
    QString folder; // ending with "/"
    QString title;
    int pages = 0;
    int files = 0;

    friend bool operator==(const OtherGallery &, const OtherGallery &) = default;
};

// Whether `folder` (ending with "/"), whose record is `record`, holds another gallery than
// `self`. A record naming a document belongs to that document alone. A record naming none
// (a gallery of the settings, or one made before documents) keeps no title, so the title
// is the one its index.html shows: that page is written by every build that finishes, and
// only a gallery that never finished has none, which leaves nothing to protect by name. A
// folder without a record holds no gallery (files of the user's are foreign files
// instead), and neither does one whose record is damaged, which a build trusts for nothing.
std::optional<OtherGallery> otherGallery(const QString &folder, const GalleryRecord &record,
                                         const GalleryIdentity &self);
// The same, reading the folder's record.
std::optional<OtherGallery> otherGalleryIn(const QString &folder, const GalleryIdentity &self);

// The gallery described by the record in `folder` (with or without its separator): the
// document it was made from and its list and options, its output folder being `folder`
// itself, where the record was found. nullopt when the record names no document.
std::optional<RecordedGallery> galleryInFolder(const QString &folder);

} // namespace gallery
