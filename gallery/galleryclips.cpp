// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryclips.h"

#include "gallery/optiontable.h"
#include "pictures/clipsniff.h"
#include "pictures/pictureformat.h"
#include "pictures/picturedeadline.h"
#include "pictures/webclip.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <chrono>

namespace gallery {

namespace {

// A probe reads the container's header only; a clip that keeps the reader longer is damaged.
constexpr std::chrono::seconds kProbeBudget{30};

// Only a regular file is read, so a FIFO named like a clip does not block the build.
bool startsLikeAClip(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    // A file that cannot be opened counts as no clip; otherwise only its first kSniffBytes (fewer
    // for a shorter file) are given to isClip().
    return file.open(QIODevice::ReadOnly) && pictures::isClip(file.read(pictures::kSniffBytes));
}

} // namespace

pictures::MediaTool resolvedMediaTool(const pictures::MediaTool &tool)
{
    // A copy, so the caller's tool is left as it was; only an empty program is filled in and every
    // other field is kept.
    pictures::MediaTool resolved = tool;
    if (resolved.program.isEmpty())
        resolved.program = pictures::mediaToolBesideProgram();
    return resolved;
}

ClipFactsByPath probeClips(const std::vector<imagelist::ImageEntry> &rows,
                           const pictures::MediaTool &tool, std::stop_token stop)
{
    ClipFactsByPath clips;
    // A path is marked seen before it is sniffed, so a path listed on several rows is probed once.
    // A non-clip or a failed probe is not tried again either.
    QSet<QString> seen;
    for (const imagelist::ImageEntry &row : rows) {
        // Checked before each row, so a stop returns the clips probed so far rather than an empty
        // map.
        if (stop.stop_requested())
            break;
        if (seen.contains(row.path))
            continue;
        seen.insert(row.path);
        if (!startsLikeAClip(row.path))
            continue;
        // Each row gets its own PictureDeadline of kProbeBudget, started when its probe starts,
        // not one for the whole list.
        try {
            clips.insert(row.path, pictures::probeClip(row.path, tool,
                                                       pictures::PictureDeadline(kProbeBudget)));
        } catch (const platform::Failure &) {
            // Reported once, where its poster fails.
        }
    }
    return clips;
}

std::vector<std::optional<PlannedClip>> plannedClips(const std::vector<imagelist::ImageEntry> &rows,
                                                     const ClipFactsByPath &clips)
{
    // One slot per row, in row order: two rows with the same path both get the clip, and a row
    // whose path is not in `clips` stays nullopt.
    std::vector<std::optional<PlannedClip>> planned(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto found = clips.constFind(rows[k].path);
        if (found != clips.constEnd())
            planned[k] = PlannedClip{pictures::webClipFor(*found).extension, found->durationMs};
    }
    return planned;
}

QString clipShape(const pictures::ClipFacts &facts, const GalleryOptions &options)
{
    // A remuxed clip keeps its own size, so the option does not shape it.
    const pictures::WebClipPlan plan = pictures::webClipFor(facts);
    if (plan.kind == pictures::WebClipKind::Remux)
        return QLatin1String("web clip ") + plan.extension + QLatin1String(" remuxed");
    return QStringLiteral("web clip %1 transcoded, video long side %2")
        .arg(plan.extension)
        .arg(options.number(option::videoLongSide));
}

qint64 clipWeight(const pictures::ClipFacts &facts)
{
    // A negative duration counts as zero, and whole seconds are truncated. A 90,500 ms transcode
    // weighs 90 x 6 = 540; a 3,000 ms remux weighs 3 / 4 = 0, raised to 1.
    const qint64 seconds = std::max<qint64>(facts.durationMs, 0) / 1000;
    const bool remux = pictures::webClipFor(facts).kind == pictures::WebClipKind::Remux;
    return std::max<qint64>(1, remux ? seconds / 4 : seconds * 6);
}

pictures::PhotoMetadata readRowMetadata(const QString &path)
{
    return readRowMetadataWith(path, {});
}

pictures::PhotoMetadata readRowMetadataWith(const QString &path, const pictures::MediaTool &tool)
{
    // A non-clip, and a clip the reader fails on, both go to the photo reader.
    if (!startsLikeAClip(path))
        return pictures::readPhotoMetadata(path);
    try {
        const pictures::ClipFacts facts = pictures::probeClip(
            path, resolvedMediaTool(tool), pictures::PictureDeadline(kProbeBudget));
        pictures::PhotoMetadata words;
        words.title = facts.title;
        words.caption = facts.comment;
        words.taken = facts.created;
        // Without a container creation time, the file's modification time is used; takenFromFile
        // is set only when that time is valid.
        if (!words.taken.isValid()) {
            words.taken = QFileInfo(path).lastModified();
            words.takenFromFile = words.taken.isValid();
        }
        return words;
    } catch (const platform::Failure &) {
        return pictures::readPhotoMetadata(path);
    }
}

} // namespace gallery
