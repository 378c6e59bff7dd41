// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipfacts.h"

#include "mediachild.h"
#include "mediatool.h"
#include "picturedeadline.h"
#include "picturelimits.h"

namespace pictures {

namespace {

// Never less than one millisecond: a deadline that has already passed still gives the child a
// positive time limit of 1 ms rather than zero or a negative one.
std::chrono::milliseconds timeLeft(const PictureDeadline &deadline)
{
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remaining()));
}

} // namespace

qint64 clipDurationOrUnknown(qint64 milliseconds)
{
    // 100 hours is 360,000,000 ms; 360,000,000 is kept, while 360,000,001, 0 and -5 all give 0.
    constexpr qint64 longest = 100LL * 3600 * 1000;
    return milliseconds > 0 && milliseconds <= longest ? milliseconds : 0;
}

ClipFacts probeClip(const QString &path, const MediaTool &tool, const PictureDeadline &deadline)
{
    const PictureLimits limits;
    // The limits go to the child as decimal arguments after the "probe" word and the path, with
    // the time the deadline still leaves.
    const QByteArray said = runMediaChild(
        tool,
        {{QStringLiteral("probe"), path, QString::number(limits.maxSide),
          QString::number(limits.maxPixels)},
         timeLeft(deadline)},
        {});
    ClipFacts facts;
    // Each line is "key value". A line without a space becomes a key with an empty value, the
    // empty line after the last newline matches nothing, and a repeated key overwrites the earlier
    // one.
    for (const QByteArray &line : said.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        if (key == "duration") {
            // Text that is not a number gives 0, which is then kept as unknown.
            facts.durationMs = clipDurationOrUnknown(value.toLongLong());
        } else if (key == "size") {
            // "1920 1080" gives 1920 x 1080; any other count of parts leaves the size empty, which
            // the check below refuses.
            const QList<QByteArray> sides = value.split(' ');
            if (sides.size() == 2)
                facts.displaySize = QSize(sides[0].toInt(), sides[1].toInt());
        } else if (key == "rotation") {
            facts.rotation = value.toInt();
        } else if (key == "video") {
            facts.videoCodec = QString::fromUtf8(value);
        } else if (key == "audio") {
            facts.audioCodec = QString::fromUtf8(value);
        } else if (key == "container") {
            facts.container = QString::fromUtf8(value);
        } else if (key == "title") {
            facts.title = QString::fromUtf8(value);
        } else if (key == "comment") {
            facts.comment = QString::fromUtf8(value);
        } else if (key == "created") {
            // Unparsable text leaves an invalid date, the same as an absent one.
            facts.created = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODateWithMs);
        }
    }
    // Size and video codec are the two facts required; a side of 0 or less counts as an empty
    // size.
    if (facts.displaySize.isEmpty() || facts.videoCodec.isEmpty())
        throw platform::Failure(QStringLiteral("the clip reader gave no facts about the clip"));
    return facts;
}

} // namespace pictures
