// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagenames.h"
#include "imagelist/imageentry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gallery {

// A row whose file is a video clip: its pictures are made from its poster frame like a
// photo's, and its page plays the copy every browser plays, "videos/NAME.mp4" or ".webm"
// (pictures/webclip.h).
struct PlannedClip
{
    QString extension; // of the web clip, with its dot
    qint64 durationMs = 0;

    QString mimeType() const;
    friend bool operator==(const PlannedClip &, const PlannedClip &) = default;
};

// Everything the pages say about one image, worked out before any file is opened.
struct PlannedImage
{
    QString sourcePath;
    PageName pageName;
    // Base name of the bitmaps: safeFileName of the label, or NAME-2, NAME-3, ... when a
    // file of an earlier row already has that name, ignoring case.
    QString name;
    QString pageFileName; // name + ".html", except "index" (any case) + "_.html"
    QString pictureExtension = QStringLiteral(".bmp"); // of both pictures, with its dot
    QString caption;
    std::optional<PlannedClip> clip; // none: a picture
    // 0-based place among the full-screen viewer's photos, which leave the clips out; -1 for
    // a clip.
    int slide = -1;
};

// The pictures each row has besides its thumbnail and preview: for high-density screens
// the thumbnail at twice its size ("NAME_small@2x"), the preview too ("NAME@2x") when it has
// a size, and a large picture for a full-screen view ("NAME@large").
struct ExtraPictures
{
    bool thumbnail2x = false;
    bool preview2x = false;
    bool large = false;

    friend bool operator==(const ExtraPictures &, const ExtraPictures &) = default;
};

// The gallery's first page, in its folder.
constexpr char kIndexFileName[] = "index.html";
// The folder of the photos offered for download, beside images/.
constexpr char kOriginalsFolder[] = "originals";
// The folder of the clips the pages play, beside images/.
constexpr char kVideosFolder[] = "videos";

// The names and paths of one build. Paths use "/"; the folder always ends with it.
struct GalleryPlan
{
    QString folder;
    std::vector<PlannedImage> images;
    // Each image's original is copied into originals/ under its name (originalPath()).
    bool originals = false;
    // The gallery's ZIP beside index.html (galleryarchive.h); empty: none.
    QString archiveName;
    ExtraPictures extras;

    QString indexPath() const;
    QString imagesFolder() const;
    // i is the 1-based position in the list.
    QString pagePath(int i) const;
    QString thumbnailPath(int i) const;
    QString previewPath(int i) const;
    // "originals/NAME" with the extension of the copy (pictures/originalcopy.h): the name is
    // the row's own, so no two rows share an original either.
    QString originalPath(int i) const;
    QString originalFileName(int i) const;
    // "videos/NAME.mp4" of a clip (PlannedClip); empty for a picture.
    QString clipPath(int i) const;
    bool hasClips() const;
    QString archivePath() const { return folder + archiveName; }
    // Empty when `extras` has no such picture.
    QString thumbnail2xPath(int i) const;
    QString preview2xPath(int i) const;
    QString largePath(int i) const;
    // Preview, thumbnail and the extra pictures, in the order of pictures::outputPaths().
    QStringList picturePaths(int i) const;
    const PlannedImage &image(int i) const { return images.at(static_cast<size_t>(i - 1)); }
    int count() const { return static_cast<int>(images.size()); }
};

// The output folder as the prefix of every output path: native separators turned into
// "/" and a missing trailing "/" added. An empty text stays empty (the current folder).
QString outputFolderPrefix(const QString &folderText);

// A photo page named "index.html", in any case, would replace the gallery's index, so that
// page is renamed "index_.html" ("Index_.html", ...); its bitmaps keep their names.
QString pageFileName(const QString &name);

// Every row gets files of its own, so a picture listed twice gets two pages; labels stay
// as they are.
// The pictures are named with `pictureExtension` (".bmp", ".jpg", ".webp").
// The extra pictures' names count as the row's files too.
// `clips` gives, by row, the clip a row's file is; rows past its end are pictures.
GalleryPlan planGallery(const QString &folderText, const std::vector<imagelist::ImageEntry> &rows,
                        const QString &pictureExtension = QStringLiteral(".bmp"),
                        ExtraPictures extras = {},
                        const std::vector<std::optional<PlannedClip>> &clips = {});

// `plan` with the clips of `rows` (1-based) left out and those rows shown as pictures of
// their posters, among the viewer's photos: the pages of clips whose web copies could not be
// written, which must not offer a player with nothing to play.
GalleryPlan withClipsAsStills(GalleryPlan plan, const std::vector<int> &rows);

} // namespace gallery
