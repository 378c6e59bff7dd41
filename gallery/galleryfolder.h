// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryarchive.h"
#include "gallery/galleryplan.h"
#include "gallery/galleryrecord.h"
#include "pictures/picturewriter.h"

#include <QHash>
#include <QStringList>

#include <filesystem>
#include <vector>

namespace gallery {

// The output folder of one build as its record (galleryrecord.h) describes it: which of the
// files the build would write are someone else's, which pictures need not be made again,
// and, once the build is through, which files of the last build are stale.
//
// The record on disk always lists every file a build may have left, so a build killed at
// any point leaves a folder whose next build repairs it: before anything is written the
// record gains every file this build may write (pictures to be remade are not vouched for),
// and only after the stale files are gone is it cut down to what this build wrote.
//
// A build notes every picture (notePicture) and lets the unchanged ones stay
// (keepIfUnchanged) before it saves the beginning record. When pictures fail, their rows
// leave the gallery and the others may take new names (replan()): the files of both plans
// are then the build's own, and the record on disk lists both until the build ends.
//
// Used on the building thread only.
class GalleryFolder
{
public:
    // `sharedFiles`: files the build writes besides the pages and pictures (a style sheet),
    // relative to the folder; they are treated like pages.
    explicit GalleryFolder(const GalleryPlan &plan, QStringList sharedFiles = {});

    // What this build would replace that is not its own: a link in the place of the record or
    // of the images folder, then the files it would write that exist and that the record does
    // not list by their exact name, and every one that is a link (dangling or not): paths
    // below the folder, index.html first, then per image its page, preview and thumbnail.
    QStringList foreignFiles() const;
    // The record was too large to be read (galleryrecord.h); the build trusts none of it.
    bool recordDamaged() const { return m_previous.damaged(); }
    // The record as the last build left it.
    const GalleryRecord &previous() const { return m_previous; }
    // The document this build comes from, recorded with its files; nullopt (the default) for
    // a gallery of the settings, whose record names none.
    void setGallery(std::optional<RecordedGallery> gallery) { m_gallery = std::move(gallery); }

    // Fingerprints image i's picture file (sourcefingerprint.h) and notes the picture shape
    // (pictureshape.h) of the pictures made from it: what the record will name as their maker.
    void notePicture(int i, const pictures::PictureJob &job, const QString &shape);
    // Lets image i's pictures on disk stay when the record says they were made from the
    // picture file as notePicture() found it, with the same shape, and both are whole.
    void keepIfUnchanged(int i, const pictures::PictureJob &job);
    // Whether image i's pictures stay; until keepIfUnchanged() lets them, they are made anew.
    bool kept(int i) const { return picture(i).kept; }
    // Image i's pictures were written.
    void pictureMade(int i);
    // Image i's pictures are not where its name puts them (they could not be moved there).
    void pictureLost(int i);

    // The photos offered for download (plan.originals), tracked like the pictures: image i's
    // copy stays when the record says it was made from the picture file as notePicture()
    // found it and it is a plain file; otherwise it is copied again (originalMade()).
    void keepOriginalIfUnchanged(int i);
    bool originalKept(int i) const { return picture(i).originalKept; }
    void originalMade(int i);

    // The web copies of the clips (plan.clipPath()), tracked like the pictures with a shape of
    // their own (clipShape(), noted by noteClip()): image i's stays when the record says it
    // was made from the clip as notePicture() found it, with the same shape, and it is a plain
    // file.
    void noteClip(int i, const QString &shape) { picture(i).clipShape = shape; }
    void keepClipIfUnchanged(int i);
    bool clipKept(int i) const { return picture(i).clipKept; }
    void clipMade(int i) { picture(i).clipMade = true; }

    // The gallery's ZIP (plan.archiveName): what it would hold, in image order (the originals,
    // or without them the previews), and the digest of what they were made from, which the
    // record keeps for it. It stays when the record holds the same digest for it and it is a
    // plain file.
    std::vector<ArchiveMember> archiveMembers() const;
    QString archiveDigest() const;
    bool archiveKept() const;
    void archiveMade() { m_archiveMade = true; }

    // The rows of `plan` are those left once some pictures failed: its image j is image
    // from[j - 1] of the plan the folder was made with, and keeps what notePicture(),
    // keepIfUnchanged() and pictureMade() said of it; `i` means image i of `plan` from here
    // on. Its pictures stay under their first names until they are moved. foreignFiles()
    // then names files of the new names that are neither listed nor the first plan's.
    void replan(const GalleryPlan &plan, std::vector<int> from);
    // Image i's name changed in replan(), so its pictures are still to be moved.
    bool moved(int i) const { return picture(i).moved; }

    // Saves the record of a build about to write: after replan(), of the files of both plans,
    // vouching for no picture that moves, so that a build killed while moving never takes one
    // row's picture for another's. Throws platform::Failure.
    void saveBeginning() const;
    // Saves the record of a finished build. With `removeStale`, first deletes every file the
    // previous record listed that this build did not write and returns their number;
    // otherwise such files stay listed for a later build. Throws platform::Failure when the
    // record cannot be saved.
    int finish(bool removeStale);

private:
    struct Picture
    {
        QString source;
        SourceFingerprint print;
        QString shape;
        bool kept = false;
        bool made = false;
        bool moved = false;
        bool originalKept = false;
        bool originalMade = false;
        QString clipShape;
        bool clipKept = false;
        bool clipMade = false;
    };

    Picture &picture(int i) { return m_pictures.at(static_cast<size_t>(firstPosition(i) - 1)); }
    const Picture &picture(int i) const
    {
        return m_pictures.at(static_cast<size_t>(firstPosition(i) - 1));
    }
    int firstPosition(int i) const
    {
        return m_from.empty() ? i : m_from.at(static_cast<size_t>(i - 1));
    }
    QString relative(const QString &path) const;
    const RecordedFile *recorded(const QString &path) const;
    QHash<QString, QString> firstPlanFiles() const;
    bool sameFile(const QString &path, const QString &other) const;
    bool mayRemove(const QString &path, const std::filesystem::path &folder) const;
    QStringList outputsOf(const GalleryPlan &plan, int i) const;
    bool madeFromSameSource(int i, const QString &path, const QString &shape) const;
    // Image i's web clip below the folder; empty for a picture.
    QString clipOf(const GalleryPlan &plan, int i) const;
    // outputsOf() and the clip, if any.
    QStringList filesOf(const GalleryPlan &plan, int i) const;
    RecordedFile clipEntry(const QString &path, const Picture &picture, bool vouched) const;
    // The pictures among outputsOf(): after the page, before the original when there is one.
    qsizetype pictureCount(const QStringList &outputs) const
    {
        return outputs.size() - (m_plan->originals ? 2 : 1);
    }
    RecordedFile pictureEntry(const QString &path, const Picture &picture, bool vouched) const;
    RecordedFile originalEntry(const QString &path, const Picture &picture, bool vouched) const;
    void putOutputs(GalleryRecord &record, const QStringList &outputs, const QString &clip,
                    const Picture &picture) const;

    QStringList pagesBesideTheImages() const;
    RecordedFile archiveEntry(bool vouched) const;

    const GalleryPlan &m_first;
    const GalleryPlan *m_plan;  // m_first until replan()
    std::vector<int> m_from;    // per image of m_plan its position in m_first; empty: the same
    QStringList m_sharedFiles;
    GalleryRecord m_previous;
    std::optional<RecordedGallery> m_gallery;
    std::vector<Picture> m_pictures; // by position in m_first
    bool m_archiveMade = false;
};

} // namespace gallery
