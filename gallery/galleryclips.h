// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/galleryplan.h"
#include "imagelist/imageentry.h"
#include "pictures/clipfacts.h"
#include "pictures/mediatool.h"
#include "pictures/photometadata.h"

#include <QHash>
#include <QString>

#include <optional>
#include <stop_token>
#include <vector>

namespace gallery {

// The clips among a build's rows, by file path, probed once per build: what the plan names
// their web copies by (plannedClips()), what their pages say of them and what the clip writer
// needs. Used on the building thread only.
using ClipFactsByPath = QHash<QString, pictures::ClipFacts>;

// The clip reader the build runs: `tool`, or albrivo-media beside the program when its
// program is empty.
pictures::MediaTool resolvedMediaTool(const pictures::MediaTool &tool);

// Probes, in the clip reader, each row whose file is a clip by its first bytes
// (pictures::isClip), once however often it is listed. A clip that cannot be read is left out:
// its row stays a picture, whose poster then fails with one report like a damaged photo.
// Nothing is probed once `stop` is requested.
ClipFactsByPath probeClips(const std::vector<imagelist::ImageEntry> &rows,
                           const pictures::MediaTool &tool, std::stop_token stop);

// By row, what the plan needs of a clip (planGallery()); nullopt for a picture.
std::vector<std::optional<PlannedClip>> plannedClips(const std::vector<imagelist::ImageEntry> &rows,
                                                     const ClipFactsByPath &clips);

// What the gallery's record names as the maker's shape of a web clip, "web clip .mp4
// remuxed" or "web clip .mp4 transcoded, video long side 1280": a rebuild writes the clip
// again when it differs. The original of a clip has the shape of any original.
QString clipShape(const pictures::ClipFacts &facts, const GalleryOptions &options);

// How much work writing the web copy of a clip is, in pictures' worth, at least one: a second
// of clip converted takes about as long as six photos (0.8 s of one core for 1080p HEVC
// against about 0.14 s for a photo with its high-density pictures), a second put into a new
// container a quarter of one.
qint64 clipWeight(const pictures::ClipFacts &facts);

// What a row's file says of itself, for the list's titles, captions and dates: a clip's
// container title, comment and creation time (its file's time when it has none), read by the
// clip reader beside the program; any other file's through pictures::readPhotoMetadata().
// Only files that start like a clip are probed. Never throws; safe on any thread.
pictures::PhotoMetadata readRowMetadata(const QString &path);
// The same through the clip reader `tool`.
pictures::PhotoMetadata readRowMetadataWith(const QString &path, const pictures::MediaTool &tool);

} // namespace gallery
