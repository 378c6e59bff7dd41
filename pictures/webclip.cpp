// SPDX-License-Identifier: GPL-3.0-or-later
#include "webclip.h"

#include "clipfacts.h"
#include "mediachild.h"
#include "mediatool.h"

#include "platform/disksync.h"
#include "platform/errorsink.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace pictures {

namespace {

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

// The muxer that keeps the clip's own container, by the name the copy is given.
QString muxerFor(const QString &target)
{
    const QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix == QLatin1String("mov") || suffix == QLatin1String("qt"))
        return QStringLiteral("mov");
    if (suffix == QLatin1String("3gp") || suffix == QLatin1String("3g2"))
        return suffix;
    if (suffix == QLatin1String("m4v"))
        return QStringLiteral("ipod");
    if (suffix == QLatin1String("webm") || suffix == QLatin1String("avi"))
        return suffix;
    if (suffix == QLatin1String("mkv"))
        return QStringLiteral("matroska");
    return QStringLiteral("mp4");
}

// Runs the clip reader into a hidden file beside `target` (so the rename stays on one disk)
// and renames it into place once whole; removes it on any failure or cancel.
void writeThroughChild(const QString &target, QStringList arguments, int outputArgument,
                       const MediaTool &tool, const ClipWork &work,
                       std::chrono::milliseconds timeLimit)
{
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QLatin1String("/.clip-XXXXXX"));
    if (!temporary.open())
        throw platform::Failure(temporary.errorString());
    // Readable by a web server, as a page is; the temporary file starts private.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporary.close();
    arguments.insert(outputArgument, temporary.fileName());
    runMediaChild(tool, {arguments, timeLimit, true}, work);
    if (!platform::syncFileToDisk(temporary.fileName()))
        throw platform::Failure(QStringLiteral("the clip could not be written to the disk"));
    // A link in the target's place is replaced, never written through.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error)
        throw platform::Failure(QString::fromLocal8Bit(error.message()));
    temporary.setAutoRemove(false);
}

MediaTool toolOrBeside(const MediaTool &tool)
{
    MediaTool resolved = tool;
    if (resolved.program.isEmpty())
        resolved.program = mediaToolBesideProgram();
    return resolved;
}

} // namespace

WebClipPlan webClipFor(const ClipFacts &facts)
{
    const QString &audio = facts.audioCodec;
    if (facts.videoCodec == QLatin1String("h264")
        && (audio.isEmpty() || isOneOf(audio, {"aac", "mp3"})))
        return {WebClipKind::Remux, QStringLiteral(".mp4")};
    // WebM has no place for a turn (and browsers would not apply one): a turned clip is
    // converted into MP4, which keeps it.
    if (isOneOf(facts.videoCodec, {"vp8", "vp9", "av1"}) && facts.rotation == 0
        && (audio.isEmpty() || isOneOf(audio, {"opus", "vorbis"})))
        return {WebClipKind::Remux, QStringLiteral(".webm")};
    return {WebClipKind::Transcode, QStringLiteral(".mp4")};
}

void writeWebClip(const QString &source, const QString &target, const ClipFacts &facts,
                  int longEdge, const MediaTool &tool, const ClipWork &work)
{
    const WebClipPlan plan = webClipFor(facts);
    const auto limit = writeTimeLimit(facts.durationMs);
    if (plan.kind == WebClipKind::Remux) {
        const QString muxer = plan.extension == QLatin1String(".webm") ? QStringLiteral("webm")
                                                                       : QStringLiteral("mp4");
        writeThroughChild(target, {QStringLiteral("remux"), source, muxer, QStringLiteral("first")},
                          2, toolOrBeside(tool), work, limit);
        return;
    }
    writeThroughChild(target, {QStringLiteral("transcode"), source, QString::number(longEdge)}, 2,
                      toolOrBeside(tool), work, limit);
}

void writeClipWithoutMetadata(const QString &source, const QString &target,
                              const MediaTool &tool, const ClipWork &work)
{
    // The limit grows once the child has said how long the clip is.
    writeThroughChild(target, {QStringLiteral("remux"), source, muxerFor(target), QStringLiteral("all")},
                      2, toolOrBeside(tool), work, kWriteBaseLimit);
}

} // namespace pictures
