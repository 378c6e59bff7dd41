// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/clipfacts.h"
#include "pictures/clipposter.h"
#include "pictures/clipsniff.h"
#include "pictures/mediachild.h"
#include "pictures/mediatool.h"
#include "pictures/metafiledecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturedecoders.h"
#include "pictures/picturelimits.h"
#include "pictures/webclip.h"
#include "picturesamples.h"
#include "platform/picturefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

using namespace std::chrono_literals;
using pictures::ClipFacts;
using pictures::WebClipKind;

// Big-endian four bytes, as MP4 box sizes are stored: be32(24) gives 00 00 00 18.
QByteArray be32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// An ftyp box: the major brand must be four bytes, then a zero minor version, then the compatible
// brands; ftyp("qt  ", "qt  ") has a 12-byte body and a size of 20, counting the 8-byte header.
QByteArray ftyp(const char *major, const QByteArray &compatible)
{
    const QByteArray body = QByteArray(major, 4) + be32(0) + compatible;
    return be32(quint32(8 + body.size())) + "ftyp" + body;
}

struct SniffCase
{
    const char *name;
    QByteArray head;
    bool clip;
};

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const SniffCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClipSniff : public ::testing::TestWithParam<SniffCase>
{};

TEST_P(ClipSniff, KnowsClipsByTheirContainerAndLeavesPicturesAlone)
{
    EXPECT_EQ(pictures::isClip(GetParam().head), GetParam().clip);
}

// The cases show that neither the major brand nor RIFF alone decides: an isom major with avif
// among its compatible brands, a HEIF sequence beside isom and RIFF WEBP are all pictures, while
// moov or wide first with no ftyp, the Matroska EBML magic and RIFF AVI are clips; an empty head
// is not a clip.
INSTANTIATE_TEST_SUITE_P(
    Heads, ClipSniff,
    ::testing::Values(
        SniffCase{"mp4_isom", ftyp("isom", "isomiso2avc1mp41"), true},
        SniffCase{"mp4_mp42", ftyp("mp42", "mp42isom"), true},
        SniffCase{"mov_quicktime", ftyp("qt  ", "qt  "), true},
        SniffCase{"m4v", ftyp("M4V ", "M4V M4A mp42isom"), true},
        SniffCase{"phone_3gp", ftyp("3gp5", "3gp5isom"), true},
        SniffCase{"old_quicktime_moov_first", be32(1000) + "moov" + be32(108) + "mvhd", true},
        SniffCase{"old_quicktime_wide_first", be32(8) + "wide" + be32(1000) + "mdat", true},
        SniffCase{"matroska_and_webm", QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81", 8), true},
        SniffCase{"avi", "RIFF" + be32(0) + "AVI LIST", true},
        SniffCase{"heic", ftyp("heic", "mif1heic"), false},
        SniffCase{"heif_sequence_beside_isom", ftyp("msf1", "isommsf1"), false},
        SniffCase{"isom_naming_avif", ftyp("isom", "isomavifmif1"), false},
        SniffCase{"avif", ftyp("avif", "avifmif1miaf"), false},
        SniffCase{"webp_is_riff_too", "RIFF" + be32(0) + "WEBPVP8 ", false},
        SniffCase{"jpeg", QByteArray("\xFF\xD8\xFF\xE0", 4), false},
        SniffCase{"unknown_brand", ftyp("abcd", "abcd"), false},
        SniffCase{"empty", QByteArray(), false}),
    [](const auto &test) { return std::string(test.param.name); });

struct PlanCase
{
    const char *name;
    const char *video;
    const char *audio;
    WebClipKind kind;
    const char *extension;
    // Zero unless set, so most cases plan for an unturned clip.
    int rotation = 0;
};

void PrintTo(const PlanCase &c, std::ostream *out)
{
    *out << c.name;
}

class WebClipPlan : public ::testing::TestWithParam<PlanCase>
{};

TEST_P(WebClipPlan, RemuxesWhatBrowsersPlayAndTranscodesTheRest)
{
    // Only the codecs and the turn are filled in; the plan is decided from these alone.
    ClipFacts facts;
    facts.videoCodec = QString::fromLatin1(GetParam().video);
    facts.audioCodec = QString::fromLatin1(GetParam().audio);
    facts.rotation = GetParam().rotation;
    const pictures::WebClipPlan plan = pictures::webClipFor(facts);
    EXPECT_EQ(plan.kind, GetParam().kind);
    EXPECT_EQ(plan.extension, QLatin1String(GetParam().extension));
}

// H.264 with AAC, MP3 or no sound remuxes to MP4, and VP8, VP9 or AV1 with Vorbis, Opus or no
// sound remuxes to WebM; PCM sound, AAC with VP9, a turned VP9, HEVC, MPEG-2 and MJPEG are
// transcoded, always to MP4.
INSTANTIATE_TEST_SUITE_P(
    Codecs, WebClipPlan,
    ::testing::Values(PlanCase{"h264_aac", "h264", "aac", WebClipKind::Remux, ".mp4"},
                      PlanCase{"h264_mp3", "h264", "mp3", WebClipKind::Remux, ".mp4"},
                      PlanCase{"h264_silent", "h264", "", WebClipKind::Remux, ".mp4"},
                      PlanCase{"h264_pcm", "h264", "pcm_s16le", WebClipKind::Transcode, ".mp4"},
                      PlanCase{"vp9_opus", "vp9", "opus", WebClipKind::Remux, ".webm"},
                      PlanCase{"vp8_vorbis", "vp8", "vorbis", WebClipKind::Remux, ".webm"},
                      PlanCase{"av1_silent", "av1", "", WebClipKind::Remux, ".webm"},
                      PlanCase{"vp9_aac", "vp9", "aac", WebClipKind::Transcode, ".mp4"},
                      // WebM keeps no turn; MP4 keeps H.264's.
                      PlanCase{"vp9_turned", "vp9", "opus", WebClipKind::Transcode, ".mp4", 90},
                      PlanCase{"h264_turned", "h264", "aac", WebClipKind::Remux, ".mp4", 270},
                      PlanCase{"hevc_from_a_phone", "hevc", "aac", WebClipKind::Transcode, ".mp4"},
                      PlanCase{"mpeg2", "mpeg2video", "mp2", WebClipKind::Transcode, ".mp4"},
                      PlanCase{"mjpeg", "mjpeg", "", WebClipKind::Transcode, ".mp4"}),
    [](const auto &test) { return std::string(test.param.name); });

// ---- Clips made with ffmpeg at test time ----------------------------------------------------

QString tool(const char *name)
{
    // Empty when the program is not on PATH, which SetUp uses to skip.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs ffmpeg or ffprobe quietly; its standard output.
QByteArray run(const char *program, const QStringList &arguments)
{
    // "-v error" comes first so only errors reach standard error, and those are shown if the exit
    // code is not zero.
    QProcess process;
    process.start(tool(program), QStringList{QStringLiteral("-v"), QStringLiteral("error")}
                                     + arguments);
    process.waitForFinished(60'000);
    // A non-fatal check, so the caller still gets whatever output was produced and can report
    // more.
    EXPECT_EQ(process.exitCode(), 0) << program << " " << arguments.join(u' ').toStdString()
                                     << "\n" << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// Splits on single spaces and drops empty parts, so no word may itself contain a space.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

class Clips : public ::testing::Test
{
public:
    // GTEST_SKIP here skips the test body and every fixture method that would run ffmpeg.
    void SetUp() override
    {
        if (tool("ffmpeg").isEmpty() || tool("ffprobe").isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        // The media tool the build configured, with the same memory limit the converter tests use.
        m_tool.program = QStringLiteral(ALBRIVO_MEDIA_TOOL);
        m_tool.memoryLimitBytes = samples::kConverterMemoryLimit;
    }

    // Each test gets a fresh fixture and so a fresh folder, so clips are made at most once per
    // test and never shared between tests.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Two seconds of the moving test pattern and a tone, with a title and a place.
    QString h264()
    {
        // The title, location and creation time set here are what the probe reads back and what
        // the copies must not carry.
        return make("h264.mp4", "-f lavfi -i testsrc2=size=320x240:rate=25:duration=2 -f lavfi "
                                "-i sine=duration=2 -c:v libx264 -preset ultrafast -c:a aac "
                                "-metadata title=Harbour -metadata location=+48.85+002.29/ "
                                "-metadata creation_time=2026-05-04T10:20:30Z");
    }
    // The same, shown turned by its display matrix.
    QString rotated()
    {
        // The source is made first; the copy then takes its streams unchanged and adds a rotate
        // tag of 90.
        const QString source = h264();
        return make("rotated.mp4",
                    ("-i " + source + " -c copy -metadata:s:v:0 rotate=90").toLatin1());
    }
    // HEVC, as phones write it: a black second, then the pattern.
    QString hevcDarkStart()
    {
        // The two one-second inputs are joined, so the first second is all black and a poster
        // taken from the opening frames would be wrong.
        return make("dark.mp4", "-f lavfi -i color=black:size=320x240:rate=25:duration=1 -f lavfi "
                                "-i testsrc2=size=320x240:rate=25:duration=1 -filter_complex "
                                "[0][1]concat -c:v libx265 -preset ultrafast "
                                "-x265-params log-level=none");
    }
    // With +faststart the moov box comes before the media data, so halving the file or zeroing its
    // head damages the index, not just the frames.
    QString faststart()
    {
        return make("faststart.mp4", "-f lavfi -i testsrc2=size=320x240:rate=25:duration=2 "
                                     "-c:v libx264 -preset ultrafast -movflags +faststart");
    }

    // The arguments are split on spaces, so none may contain one, including a source path inserted
    // into them as rotated() does.
    QString make(const char *name, const QByteArray &arguments)
    {
        const QString out = path(name);
        // An existing file is reused, so rotated() can call h264() without encoding it twice.
        if (!QFile::exists(out))
            run("ffmpeg", QString::fromLatin1(arguments).split(u' ', Qt::SkipEmptyParts)
                              + QStringList{QStringLiteral("-y"), out});
        return out;
    }

    ClipFacts probe(const QString &clip) const
    {
        // Every probe here gets twenty seconds, far above what a two-second clip needs, so only a
        // broken reader runs out.
        return pictures::probeClip(clip, m_tool, pictures::PictureDeadline(20s));
    }

    pictures::DecodedPicture poster(const QString &clip) const
    {
        const platform::PictureFile file(clip);
        const pictures::MetafileConverter metafile;
        // An empty target size and default limits, with a progress callback that ignores its
        // reports.
        return pictures::decodeClipPoster({file, QSize(), pictures::PictureLimits{},
                                           pictures::PictureDeadline(20s), [](qint64) {},
                                           nullptr, metafile, m_tool});
    }

    QTemporaryDir m_dir;
    pictures::MediaTool m_tool;
};

struct ProbeCase
{
    const char *name;
    // A pointer to one of the fixture's clip makers, called on the running fixture so the clip
    // lands in that test's folder.
    QString (Clips::*clip)();
    QSize size;
    int rotation;
    const char *video;
    const char *audio;
    const char *title;
    bool dated;
};

void PrintTo(const ProbeCase &c, std::ostream *out)
{
    *out << c.name;
}

// The fixture's clip makers together with a parameter, so each case can name the clip it probes.
class ClipFactsTest : public Clips, public ::testing::WithParamInterface<ProbeCase>
{};

TEST_P(ClipFactsTest, ReadsWhatTheContainerAndStreamsSay)
{
    const ProbeCase &c = GetParam();
    const ClipFacts facts = probe((this->*c.clip)());
    // Two seconds at 25 frames per second, within 80 ms, that is, two frames either way.
    EXPECT_NEAR(double(facts.durationMs), 2000.0, 80.0);
    EXPECT_EQ(facts.displaySize, c.size);
    EXPECT_EQ(facts.rotation, c.rotation);
    EXPECT_EQ(facts.videoCodec, QLatin1String(c.video));
    EXPECT_EQ(facts.audioCodec, QLatin1String(c.audio));
    EXPECT_EQ(facts.container, QLatin1String("mp4"));
    EXPECT_EQ(facts.title, QLatin1String(c.title));
    // An unset QDateTime is expected where no creation time is to be found.
    EXPECT_EQ(facts.created, c.dated ? QDateTime(QDate(2026, 5, 4), QTime(10, 20, 30), Qt::UTC)
                                     : QDateTime());
}

// ffmpeg's rotate tag turns the picture counter-clockwise for display, as its own player
// shows it: a quarter turn clockwise short of a full one.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipFactsTest,
    ::testing::Values(ProbeCase{"h264_with_sound", &Clips::h264, {320, 240}, 0, "h264", "aac", "Harbour", true},
                      ProbeCase{"turned_by_the_display_matrix", &Clips::rotated, {240, 320}, 270,
                                "h264", "aac", "Harbour", false},
                      ProbeCase{"hevc_without_sound", &Clips::hevcDarkStart, {320, 240}, 0, "hevc",
                                "", "", false}),
    [](const auto &test) { return std::string(test.param.name); });

// One case of a poster test: the clip to make and the moment of the frame the poster must match.
struct PosterCase
{
    const char *name;
    QString (Clips::*clip)();
    const char *at; // the time of the frame the poster must be
};

void PrintTo(const PosterCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClipPoster : public Clips, public ::testing::WithParamInterface<PosterCase>
{};

// Compared with the frame ffmpeg shows at that moment (turned as its player turns it), so
// the moment, the turn and the colours are all checked.
TEST_P(ClipPoster, IsTheFirstLivelyFrameFromATenthOnUprightInSrgb)
{
    // The poster is read in BGR so it can be compared byte for byte with ffmpeg's bgr24 output.
    const QString clip = (this->*GetParam().clip)();
    const pictures::BgrImage picture = poster(clip).pixels;
    // Read only so a size mismatch can print the clip's stream sizes.
    const QByteArray info = run("ffprobe", {QStringLiteral("-show_entries"),
                                            QStringLiteral("stream=width,height"),
                                            QStringLiteral("-of"), QStringLiteral("csv=p=0"), clip});
    const QByteArray expected = run(
        "ffmpeg", QStringList{QStringLiteral("-ss"), QLatin1String(GetParam().at),
                              QStringLiteral("-i"), clip}
                      + words("-frames:v 1 -f rawvideo -pix_fmt bgr24 -"));
    ASSERT_FALSE(picture.isNull());
    // The raw frame is packed at three bytes per pixel, so a wrong turn or scale shows up here as
    // a size mismatch.
    ASSERT_EQ(qsizetype(picture.width()) * picture.height() * 3, expected.size()) << info.data();
    qint64 difference = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *ours = picture.row(y);
        // Our rows are reached through row(), which may carry padding, while ffmpeg's rows sit
        // back to back at width times 3 bytes.
        const auto *theirs
            = reinterpret_cast<const uchar *>(expected.constData()) + qsizetype(y) * picture.width() * 3;
        for (int x = 0; x < picture.width() * 3; ++x)
            difference += std::abs(int(ours[x]) - int(theirs[x]));
    }
    // A mean absolute difference below 6 per byte: for 320 by 240, 230,400 bytes, the total must
    // stay under 1,382,400.
    EXPECT_LT(double(difference) / double(expected.size()), 6.0);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipPoster,
    ::testing::Values(PosterCase{"a_tenth_into_the_clip", &Clips::h264, "0.2"},
                      PosterCase{"turned_upright", &Clips::rotated, "0.2"},
                      PosterCase{"past_a_black_second", &Clips::hevcDarkStart, "1.0"}),
    [](const auto &test) { return std::string(test.param.name); });

// What ffprobe says of a written copy's streams: codec, size, turn.
QString described(const QString &clip)
{
    // Blank lines are dropped by the split, so the text compares equal to the expected
    // descriptions regardless of a trailing newline.
    return QString::fromUtf8(run("ffprobe", QStringList{QStringLiteral("-show_entries"),
                                                        QStringLiteral("stream=codec_name,width,height:"
                                                                       "stream_side_data=rotation"),
                                                        QStringLiteral("-of"), QStringLiteral("compact"),
                                                        clip}))
        .split(u'\n', Qt::SkipEmptyParts)
        .join(u'\n');
}

struct CopyCase
{
    const char *name;
    QString (Clips::*clip)();
    // Writes the copy of the clip to the target.
    std::function<void(const QString &, const QString &, const ClipFacts &, const pictures::MediaTool &)> write;
    // The exact lines that described() must give for the copy.
    const char *description;
    // The video frames the copy must still decode to; 50 is two seconds at 25 per second.
    int frames;
};

void PrintTo(const CopyCase &c, std::ostream *out)
{
    *out << c.name;
}

class ClipCopies : public Clips, public ::testing::WithParamInterface<CopyCase>
{};

// A copy must have the expected streams, decode every frame, be the only file left in its folder,
// and carry none of the source's tags.
TEST_P(ClipCopies, KeepTheStreamsDropTheMetadataAndPlay)
{
    const CopyCase &c = GetParam();
    const QString clip = (this->*c.clip)();
    const QDir out(path("out"));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    // The copy goes to its own subfolder so leftover temporary files can be seen beside it.
    const QString target = out.filePath(QStringLiteral("copy.mp4"));
    c.write(clip, target, probe(clip), m_tool);
    EXPECT_EQ(described(target), QLatin1String(c.description));
    const QByteArray frames = run("ffprobe", words("-count_frames -select_streams v -show_entries "
                                                   "stream=nb_read_frames -of csv=p=0")
                                                 + QStringList{target});
    // The first comma-separated field is taken, and trimmed, since csv output may carry more after
    // it.
    EXPECT_EQ(frames.split(',').value(0).trimmed().toInt(), c.frames);
    EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("copy.mp4")});
    const QString tags = QString::fromUtf8(run("ffprobe", {QStringLiteral("-show_entries"),
                                                           QStringLiteral("format_tags:stream_tags"),
                                                           target}));
    // The title, the place and the date from h264(), and the encoder tag that ffmpeg writes by
    // default.
    for (const char *leak : {"Harbour", "location", "48.85", "encoder", "creation_time"})
        EXPECT_FALSE(tags.contains(QLatin1String(leak))) << leak << " in\n" << tags.toStdString();
}

// Binds the long edge so each case can share the one write signature; the empty braces stand for
// no progress or stop callbacks.
const auto webClip = [](int longEdge) {
    return [longEdge](const QString &source, const QString &target, const ClipFacts &facts,
                      const pictures::MediaTool &tool) {
        pictures::writeWebClip(source, target, facts, longEdge, tool, {});
    };
};

// The HEVC clip is 320 by 240, so a long edge of 160 gives 160 by 120, keeping its 4:3 shape.
INSTANTIATE_TEST_SUITE_P(
    Clips, ClipCopies,
    ::testing::Values(
        CopyCase{"h264_remuxed", &Clips::h264, webClip(1280),
                 "stream|codec_name=h264|width=320|height=240\n"
                 "stream|codec_name=aac",
                 50},
        CopyCase{"hevc_transcoded_to_the_long_edge", &Clips::hevcDarkStart, webClip(160),
                 "stream|codec_name=h264|width=160|height=120", 50},
        CopyCase{"turned_clip_keeps_its_turn", &Clips::rotated,
                 [](const QString &source, const QString &target, const ClipFacts &,
                    const pictures::MediaTool &tool) {
                     pictures::writeClipWithoutMetadata(source, target, tool, {});
                 },
                 "stream|codec_name=h264|width=320|height=240|side_data|rotation=90\n"
                 "stream|codec_name=aac",
                 50}),
    [](const auto &test) { return std::string(test.param.name); });

// One damage case: how to damage a whole clip, and whether a plain stream copy should also fail on
// it.
struct DamageCase
{
    const char *name;
    // Makes the damaged clip from a whole one.
    std::function<QByteArray(Clips &)> make;
    // Damage to the container, which a copy without decoding meets too.
    bool containerDamaged = true;
};

void PrintTo(const DamageCase &c, std::ostream *out)
{
    *out << c.name;
}

class DamagedClips : public Clips, public ::testing::WithParamInterface<DamageCase>
{
public:
    // Static so the case lambdas, which get only a Clips reference, can read a clip back from
    // disk.
    static QByteArray bytesOf(const QString &clip) { return samples::readFile(clip); }
};

// Each is refused by the reader itself, well before its time limit.
TEST_P(DamagedClips, AreRefusedWithOneReasonAndNoFiles)
{
    // Every damaged clip is written under an .mp4 name, the MJPEG AVI included, so the name gives
    // the readers no hint.
    const QString clip = samples::writeFile(path("damaged.mp4"), GetParam().make(*this));
    const QDir out(path("out"));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    // Built by hand because probing the damaged clip must fail; HEVC is a codec the plan cases
    // transcode, so the web copy has to decode the frames.
    ClipFacts facts;
    facts.durationMs = 2000;
    facts.videoCodec = QStringLiteral("hevc");
    const QString copy = out.filePath(QStringLiteral("copy.mp4"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(probe(clip), platform::Failure);
    EXPECT_THROW(poster(clip), platform::Failure);
    EXPECT_THROW(pictures::writeWebClip(clip, copy, facts, 1280, m_tool, {}), platform::Failure);
    // Only container damage is expected to stop a copy that does not decode the frames.
    if (GetParam().containerDamaged) {
        EXPECT_THROW(pictures::writeClipWithoutMetadata(clip, copy, m_tool, {}), platform::Failure);
    }
    // Ten seconds covers all three or four attempts together, well below the twenty-second
    // deadline each one has.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_TRUE(out.entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The four size bytes stand just before the type, so this gives the offset of the box; the type
// must be present.
qsizetype atomAt(const QByteArray &bytes, const char *type)
{
    return bytes.indexOf(type) - 4;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, DamagedClips,
    ::testing::Values(
        DamageCase{"cut_in_half",
                   [](Clips &c) {
                       const QByteArray whole = DamagedClips::bytesOf(c.faststart());
                       return whole.left(whole.size() / 2);
                   }},
        DamageCase{"zeroed_header",
                   [](Clips &c) {
                       QByteArray bytes = DamagedClips::bytesOf(c.faststart());
                       // 256 zero bytes wipe the ftyp box and the start of the moov that faststart
                       // placed right after it.
                       bytes.replace(0, 256, QByteArray(256, '\0'));
                       return bytes;
                   }},
        DamageCase{"moov_of_endless_size",
                   [](Clips &c) {
                       QByteArray bytes = DamagedClips::bytesOf(c.faststart());
                       // 0x7FFFFFFF claims 2,147,483,647 bytes, far past the end of the file.
                       bytes.replace(atomAt(bytes, "moov"), 4, be32(0x7FFFFFFF));
                       return bytes;
                   }},
        // Motion JPEG frames each claiming 60000 x 60000 pixels, so it is the decoder's own
        // size, not the container's, that must be refused.
        DamageCase{"frames_of_huge_size",
                   [](Clips &c) {
                       QByteArray bytes = DamagedClips::bytesOf(
                           c.make("mjpeg.avi", "-f lavfi -i testsrc2=size=160x120:rate=10:duration=1 "
                                               "-c:v mjpeg"));
                       // Each frame's SOF0 marker gets height and width of EA 60, 0xEA60 being
                       // 60000; the search resumes two bytes on so every frame is changed.
                       for (qsizetype at = 0; (at = bytes.indexOf("\xFF\xC0", at)) >= 0; at += 2) {
                           bytes[at + 5] = bytes[at + 7] = char(0xEA);
                           bytes[at + 6] = bytes[at + 8] = char(0x60);
                       }
                       return bytes;
                   },
                   false}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Clips, CancelStopsTheChildAndLeavesNoFile)
{
    // Eight seconds of 720p MPEG-2 must be transcoded, which takes long enough for the stop to
    // land in the middle.
    const QString clip = make("long.mpg", "-f lavfi -i testsrc2=size=1280x720:rate=25:duration=8 "
                                          "-c:v mpeg2video -q:v 8");
    const QDir out(path("out"));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    qint64 reported = -1;
    bool stop = false;
    // The first progress report raises the flag that the second callable then returns, so the work
    // is asked to stop as soon as it reports anything.
    const pictures::ClipWork work{[&](qint64 done) {
                                      reported = done;
                                      stop = true;
                                  },
                                  [&] { return stop; }};
    const auto started = std::chrono::steady_clock::now();
    try {
        pictures::writeWebClip(clip, out.filePath(QStringLiteral("copy.mp4")), probe(clip), 1280,
                               m_tool, work);
        ADD_FAILURE() << "the clip was written whole";
    } catch (const platform::Failure &failure) {
        // The exact reason for a stop, not a generic failure.
        EXPECT_EQ(failure.description(), QLatin1String("the clip was stopped"));
    }
    // At least one progress report must have come before the stop.
    EXPECT_GE(reported, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 6s);
    EXPECT_TRUE(out.entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Clips, AReaderThatNeverAnswersIsKilledAtItsTimeLimit)
{
    // exec replaces the shell with sleep, so killing the child also ends the sleep rather than
    // leaving it orphaned.
    const QString hanging = samples::writeFile(path("hanging"), "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(hanging, QFile::ReadOwner | QFile::ExeOwner);
    m_tool.program = hanging;
    const auto started = std::chrono::steady_clock::now();
    try {
        // 300 ms against a child that sleeps a minute: the five-second check below shows it was
        // killed, not waited for.
        pictures::probeClip(h264(), m_tool, pictures::PictureDeadline(300ms));
        ADD_FAILURE() << "the hanging reader gave facts";
    } catch (const platform::Failure &failure) {
        EXPECT_TRUE(failure.description().startsWith(QLatin1String("the clip took longer than")))
            << failure.description().toStdString();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

} // namespace

// A full-range clip (some phones write one) is brought into the video range its converted
// copy is tagged with: its dark grey stays dark grey, not crushed towards black.
TEST_F(Clips, AFullRangeClipKeepsItsLevelsWhenConverted)
{
    // VP9 with AAC is converted; its decoder flags the range rather than naming a full-range
    // format, and at its own size the frames are not scaled.
    const QString clip = make("full.mp4", "-f lavfi -i color=0x202020:size=64x48:rate=25:"
                                          "duration=0.4 -f lavfi -i sine=duration=0.4 "
                                          "-vf scale=out_range=full -pix_fmt yuv420p "
                                          "-color_range pc -c:v libvpx-vp9 -deadline realtime "
                                          "-cpu-used 8 -c:a aac");
    const QString copy = path("copy.mp4");
    // A real probe drives the plan, so the VP9 with AAC clip takes the converting path.
    pictures::writeWebClip(clip, copy, probe(clip), 1280, m_tool, {});
    const QByteArray rgb = run("ffmpeg", {QStringLiteral("-i"), copy, QStringLiteral("-frames:v"),
                                          QStringLiteral("1"), QStringLiteral("-f"),
                                          QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                                          QStringLiteral("rgb24"), QStringLiteral("-")});
    // 64 by 48 at three bytes per pixel, since the frames are not scaled.
    ASSERT_EQ(rgb.size(), 64 * 48 * 3);
    // Byte 4608 is the red channel of pixel 1536, at row 32 and column 0; full-range 0x20 must
    // come back near 0x20, within 4.
    EXPECT_NEAR(uchar(rgb[rgb.size() / 2]), 0x20, 4);
}

TEST(ClipDuration, AnAbsurdOrMissingLengthIsUnknown)
{
    using namespace std::chrono_literals;
    const struct
    {
        // A stated length in milliseconds, the length it should become, and the time limit
        // expected for writing it.
        qint64 stated, known;
        std::chrono::milliseconds limit;
    } cases[] = {
        {10'000, 10'000, 70s},
        {0, 0, 30s},
        {-1, 0, 30s},
        {101LL * 3600 * 1000, 0, 30s},
        {std::numeric_limits<qint64>::max(), 0, 30s},
        {std::numeric_limits<qint64>::min(), 0, 30s},
    };
    // Ten seconds is kept and gets a 70-second limit; zero, negative, 101 hours (363,600,000 ms)
    // and both qint64 extremes all count as unknown, with a 30-second limit.
    for (const auto &c : cases) {
        EXPECT_EQ(pictures::clipDurationOrUnknown(c.stated), c.known) << c.stated;
        EXPECT_EQ(pictures::writeTimeLimit(c.stated), c.limit) << c.stated;
    }
}

// A browser recording may hold H.264 in a file named .webm: its original keeps its streams,
// in Matroska, of which WebM is the part browsers play.
TEST_F(Clips, AnOriginalNamedWebmKeepsStreamsWebmHasNoPlaceFor)
{
    const QString recording = path("recording.webm");
    // The H.264 and AAC MP4 is copied under a .webm name, so only its contents can tell the writer
    // what it holds.
    ASSERT_TRUE(QFile::copy(h264(), recording));
    const QString copy = path("copy.webm");
    pictures::writeClipWithoutMetadata(recording, copy, m_tool, {});
    EXPECT_EQ(described(copy), QLatin1String("stream|codec_name=h264|width=320|height=240\n"
                                             "stream|codec_name=aac"));
}
