// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryclips.h"
#include "gallery/gallerybuilder.h"
#include "gallery/galleryrecord.h"
#include "gallery/optiontable.h"
#include "pictures/scaledpicturewriter.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/gallery/builderfakes.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace option = gallery::option;

// Nanoseconds: a file written again, however soon, has another time.
std::filesystem::file_time_type writtenAt(const QString &path)
{
    // With an error code a missing file does not throw; the call returns the minimum time instead.
    std::error_code error;
    return std::filesystem::last_write_time(std::filesystem::path(path.toStdU16String()), error);
}

// Writer options that hold the fixture's media tool, so pictures and clips are handled by the same
// tool the builder is given.
pictures::ScaledPictureWriterOptions withMedia(const pictures::MediaTool &media)
{
    pictures::ScaledPictureWriterOptions options;
    options.media = media;
    return options;
}

// Records the build's work as well as its images.
class WorkObserver : public RecordingObserver
{
public:
    // Progress is kept as (done, total) pairs in call order; the progress tests check that they
    // rise, stay within the total and end at it.
    void workDone(qint64 done, qint64 total) override { work.emplace_back(done, total); }
    std::vector<std::pair<qint64, qint64>> work;
};

// Two short clips made by ffmpeg at test time: H.264 with sound in MP4, which is remuxed, and
// HEVC in MOV, which no browser is sure to play and so is transcoded; beside four photos.
class Clips : public testing::Test
{
public:
    // Without ffmpeg on the path the whole fixture is skipped, because every clip is made here at
    // test time.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
            GTEST_SKIP() << "ffmpeg makes the test clips";
        ASSERT_TRUE(m_dir.isValid());
        // Modern style with JPEG output; the expected names below, such as images/pier_small.jpg
        // and the .html pages, follow from these settings.
        options.set(option::title, QString("Harbour"));
        options.set(option::description, QString("Boats"));
        options.set(option::outputFolder, QString(out("")));
        options.set(option::pageStyle, gallery::PageStyle::Modern);
        options.set(option::pictureFormat, pictures::OutputFormat::Jpeg);
        // The order matters: tests index paths by position, so paths[1] is boat.mp4 and paths[3]
        // is pier.mov, between the four photos.
        paths << makePicture(m_dir.filePath("a.jpg"), {40, 30}, Qt::red)
              << clip("boat.mp4", {"-c:v", "libx264", "-c:a", "aac"})
              << makePicture(m_dir.filePath("b.jpg"), {40, 30}, Qt::green)
              << clip("pier.mov", {"-c:v", "libx265", "-tag:v", "hvc1", "-an"})
              << makePicture(m_dir.filePath("c.jpg"), {40, 30}, Qt::blue)
              << makePicture(m_dir.filePath("d.jpg"), {40, 30}, Qt::cyan);
    }

    // Renders a one-second 320x240 test pattern, with a one-second sine tone, through ffmpeg.
    // codec picks the encoders and tags adds container metadata. Because -y overwrites, a second
    // call with the same name replaces the clip, which is how the rebuild test changes boat.mp4.
    QString clip(const QString &name, const QStringList &codec, const QStringList &tags = {})
    {
        const QString path = m_dir.filePath(name);
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                           "testsrc=size=320x240:rate=25:duration=1", "-f",
                                           "lavfi", "-i", "sine=duration=1"}
                                   + codec + tags + QStringList{"-pix_fmt", "yuv420p", path});
        // A failed encode is a non-fatal failure that carries ffmpeg's error text; the path is
        // still returned, so setup goes on.
        EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0)
            << ffmpeg.readAllStandardError().toStdString();
        return path;
    }
    QString out(const QString &relative) const { return m_dir.filePath("out/" + relative); }

    // Builds with two jobs and no stop token. Every error report becomes a test failure, so tests
    // that expect reports call run themselves.
    gallery::BuildResult build()
    {
        gallery::GalleryBuilder builder(pictures, errors, {}, 2);
        builder.setMediaTool(media);
        const gallery::BuildResult result = builder.run(options, rowsFor(paths), observer);
        for (const auto &report : errors.reports)
            ADD_FAILURE() << report.description.toStdString();
        return result;
    }

    QTemporaryDir m_dir;
    gallery::GalleryOptions options;
    RecordingErrorSink errors;
    WorkObserver observer;
    // Must stay declared before pictures, which is initialised from it: members are initialised in
    // declaration order.
    pictures::MediaTool media{ALBRIVO_MEDIA_TOOL};
    pictures::ScaledPictureWriter pictures{withMedia(media)};
    QStringList paths;
};

TEST_F(Clips, EachClipGetsAWebCopyItsPosterAndItsPage)
{
    // With originals on, both clips are also copied under their own extensions, so pier keeps
    // .mov.
    options.set(option::includeOriginals, true);
    const gallery::BuildResult result = build();
    ASSERT_FALSE(result.anyFailure());
    // Six: each of the four photos and each of the two clips counts as one made picture.
    EXPECT_EQ(result.picturesMade, 6);
    // The record in the output folder lists each written file with the shape it was made in; a
    // null shape below means only the file's presence is checked.
    const gallery::GalleryRecord record = gallery::GalleryRecord::load(out(""));
    const struct
    {
        const char *file;
        const char *shape; // empty: only written
    } expected[] = {
        {"videos/boat.mp4", "web clip .mp4 remuxed"},
        {"videos/pier.mp4", "web clip .mp4 transcoded, video long side 1280"},
        {"originals/boat.mp4", "original"},
        {"originals/pier.mov", "original"},
        {"images/pier_small.jpg", nullptr},
        {"boat.html", nullptr},
    };
    for (const auto &e : expected) {
        EXPECT_GT(QFileInfo(out(e.file)).size(), 0) << e.file;
        const gallery::RecordedFile *file = record.find(e.file);
        ASSERT_TRUE(file) << e.file;
        if (e.shape) {
            EXPECT_EQ(file->shape, e.shape) << e.file;
        }
    }
    // A photo gets no web clip.
    EXPECT_FALSE(QFileInfo::exists(out("videos/a.mp4")));
}

// A rebuild writes a clip again only when the clip or what shapes it changed; the pictures
// never for the video option.
TEST_F(Clips, RebuildWritesAClipOnlyWhenItOrItsShapeChanged)
{
    ASSERT_FALSE(build().anyFailure());
    const QString boat = out("videos/boat.mp4");
    const QString pier = out("videos/pier.mp4");
    const struct
    {
        const char *name;
        std::function<void()> change;
        bool boatWritten, pierWritten;
    } steps[] = {
        {"same_options", [] {}, false, false},
        {"video_long_side_reshapes_the_transcoded_clip_only",
         [&] { options.set(option::videoLongSide, 160); }, false, true},
        {"changed_clip", [&] { clip("boat.mp4", {"-c:v", "libx264", "-an"}); }, true, false},
    };
    // Each step changes one thing and then rebuilds; write times taken before and after show which
    // clip copies were rewritten. The steps run in order, each on the output of the step before.
    for (const auto &step : steps) {
        const auto boatTime = writtenAt(boat);
        const auto pierTime = writtenAt(pier);
        step.change();
        const gallery::BuildResult result = build();
        ASSERT_FALSE(result.anyFailure()) << step.name;
        EXPECT_EQ(writtenAt(boat) != boatTime, step.boatWritten) << step.name;
        EXPECT_EQ(writtenAt(pier) != pierTime, step.pierWritten) << step.name;
        // The expected unchanged count is five only when boat.mp4 was written again, and six
        // otherwise, even in the step that rewrites pier.mp4.
        EXPECT_EQ(result.picturesUnchanged, step.boatWritten ? 5 : 6) << step.name;
    }
}

// The list reads a clip's words and date from its container, a photo's as before.
TEST_F(Clips, RowWordsComeFromTheContainer)
{
    // -metadata puts a title, a comment and a creation time into the container; they must come
    // back as title, caption and a UTC taken time that is not taken from the file.
    const QString tagged = clip("tagged.mp4", {"-c:v", "libx264", "-an"},
                                {"-metadata", "title=Leaving port", "-metadata",
                                 "comment=Early ferry", "-metadata",
                                 "creation_time=2024-05-01T06:30:00Z"});
    const pictures::PhotoMetadata words = gallery::readRowMetadataWith(tagged, media);
    EXPECT_EQ(words.title, "Leaving port");
    EXPECT_EQ(words.caption, "Early ferry");
    EXPECT_EQ(words.taken, QDateTime(QDate(2024, 5, 1), QTime(6, 30), QTimeZone::utc()));
    EXPECT_FALSE(words.takenFromFile);
    // boat.mp4 carries no tags, so it has no title and its taken time falls back to the file.
    const pictures::PhotoMetadata untagged = gallery::readRowMetadataWith(paths[1], media);
    EXPECT_TRUE(untagged.title.isEmpty());
    EXPECT_TRUE(untagged.takenFromFile);
    // For a photo, the clip-aware reader gives the same result as the plain photo reader.
    EXPECT_EQ(gallery::readRowMetadataWith(paths[0], media), pictures::readPhotoMetadata(paths[0]));
}

// The pictures count one each, then each clip's copy by its weight: the one-second remuxed
// clip as one picture, the converted one as six; a rebuild that keeps them weighs the
// pictures alone.
TEST_F(Clips, ProgressWeighsEachClipByItsLengthAndKind)
{
    // The first build counts the six rows as one each, then boat's remux as 1 and pier's
    // conversion as 6: 6 + 1 + 6 = 13. The rebuild keeps both copies, so its total is the six rows
    // alone.
    for (const qint64 total : {13, 6}) {
        observer.work.clear();
        ASSERT_FALSE(build().anyFailure()) << total;
        ASSERT_GE(observer.work.size(), 6u) << total;
        for (qint64 k = 1; k <= 6; ++k)
            EXPECT_EQ(observer.work[size_t(k - 1)], std::make_pair(k, total)) << total;
        EXPECT_EQ(observer.work.back(), std::make_pair(total, total));
        // Pairs compare by done first, so sorted means the reported progress never goes back.
        EXPECT_TRUE(std::is_sorted(observer.work.begin(), observer.work.end())) << total;
    }
}

// A clip that takes the name of a picture that failed is copied again under it, and that
// copy counts in the progress's total: the bar never passes its end.
TEST_F(Clips, AClipRenamedAfterAFailedPictureCountsInTheProgress)
{
    // A photo whose stem is boat, placed before boat.mp4, so in the first build the photo holds
    // the name boat.
    paths.insert(1, makePicture(m_dir.filePath("boat.jpg"), {40, 30}, Qt::yellow));
    ASSERT_FALSE(build().anyFailure());
    QFile damaged(m_dir.filePath("boat.jpg"));
    // Overwrites the photo so the second build cannot make it; the write must succeed for the test
    // to mean anything.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly) && damaged.write("\xFF\xD8 cut") > 0);
    damaged.close();
    observer.work.clear();
    gallery::GalleryBuilder builder(pictures, errors, {}, 2);
    builder.setMediaTool(media);
    // Run directly instead of through build(), because this build is expected to report an error.
    builder.run(options, rowsFor(paths), observer);
    // Exactly one report: the damaged photo.
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_TRUE(QFile::exists(out("videos/boat.mp4")));
    ASSERT_FALSE(observer.work.empty());
    // No progress pair may have done above total, even though the clip's copy joins the work
    // during the build.
    for (const auto &[done, total] : observer.work)
        EXPECT_LE(done, total);
    EXPECT_EQ(observer.work.back().first, observer.work.back().second);
}

// In these cases the weight is a quarter of the whole seconds for remuxed clips and six times the
// whole seconds for converted ones, never less than 1. So h264 at 60 s gives 60/4 = 15, vp9 at 9 s
// gives 9/4 = 2, hevc at 10.5 s gives 10 × 6 = 60, and 999 ms or a zero length still gives 1.
TEST(ClipWeight, SecondsConvertedWeighSixPicturesRemuxedAQuarter)
{
    const struct
    {
        const char *video, *audio;
        qint64 durationMs, weight;
    } cases[] = {
        {"h264", "aac", 60'000, 15}, {"h264", "", 999, 1},     {"vp9", "opus", 9'000, 2},
        {"hevc", "aac", 10'500, 60}, {"mpeg2video", "", 0, 1}, {"hevc", "", 1'000, 6},
    };
    for (const auto &c : cases) {
        pictures::ClipFacts facts;
        facts.videoCodec = c.video;
        facts.audioCodec = c.audio;
        facts.durationMs = c.durationMs;
        EXPECT_EQ(gallery::clipWeight(facts), c.weight) << c.video << " " << c.durationMs;
    }
}

// A clip whose web copy cannot be written (a folder stands in its place) is reported once and
// shown as its poster: no page offers a player with nothing to play.
TEST_F(Clips, AClipThatCannotBeCopiedShowsAsItsPoster)
{
    // A folder made at the web copy's path makes writing that copy fail.
    ASSERT_TRUE(QDir().mkpath(out("videos/pier.mp4")));
    gallery::GalleryBuilder builder(pictures, errors, {}, 2);
    builder.setMediaTool(media);
    builder.run(options, rowsFor(paths), observer);
    ASSERT_EQ(errors.reports.size(), 1u);
    // The report names the source clip, pier.mov, not the web copy.
    EXPECT_TRUE(errors.reports.front().description.contains("pier.mov"))
        << errors.reports.front().description.toStdString();
    const auto text = [&](const char *file) {
        QFile page(out(file));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    };
    // pier's page shows its poster image and no player; the index does not link pier with the
    // poster span that clips get, and the script still lists pier's large picture.
    EXPECT_FALSE(text("pier.html").contains("<video")) << text("pier.html").toStdString();
    EXPECT_TRUE(text("pier.html").contains("images/pier.jpg"));
    EXPECT_TRUE(text("boat.html").contains("<video"));
    EXPECT_FALSE(text("index.html").contains("href=\"pier.html\"><span class=\"poster\">"));
    EXPECT_TRUE(text("photos.js").contains("images/pier@large.jpg"));
}

TEST_F(Clips, AClipNoLongerListedIsRemovedButNotTheUsersFiles)
{
    ASSERT_FALSE(build().anyFailure());
    // A file the user put in the videos folder, which the build never recorded.
    QFile own(out("videos/trailer.mp4"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    // Drops pier.mov and adds a photo. The stale pier.mp4 must go, boat.mp4 stays, and trailer.mp4
    // stays because it was never the build's.
    paths.removeAt(3);
    paths << makePicture(m_dir.filePath("e.jpg"), {40, 30}, Qt::yellow);
    ASSERT_FALSE(build().anyFailure());
    EXPECT_FALSE(QFileInfo::exists(out("videos/pier.mp4")));
    EXPECT_TRUE(QFileInfo::exists(out("videos/boat.mp4")));
    EXPECT_TRUE(QFileInfo::exists(out("videos/trailer.mp4")));
}

} // namespace
