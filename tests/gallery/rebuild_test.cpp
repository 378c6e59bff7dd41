// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"
#include "gallery/galleryrecord.h"
#include "gallery/optiontable.h"
#include "pictures/scaledpicturewriter.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/gallery/builderfakes.h"
#include "tests/support/qtprinters.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace {

using gallery::BuildResult;

// Makes the bitmaps for real and notes whose.
class CountingPictureWriter : public pictures::PictureWriter
{
public:
    void write(const pictures::PictureJob &job) override
    {
        m_real.write(job);
        const std::lock_guard lock(m_mutex);
        made << QFileInfo(job.sourcePath).fileName();
    }
    QStringList takeMade()
    {
        const std::lock_guard lock(m_mutex);
        made.sort();
        return std::exchange(made, {});
    }

private:
    pictures::ScaledPictureWriter m_real;
    std::mutex m_mutex;
    QStringList made;
};

class Rebuild : public testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        options.set(gallery::option::title, QString("Trip"));
        options.set(gallery::option::description, QString("Pictures"));
        options.set(gallery::option::outputFolder, QString(out("")));
        for (int k = 1; k <= 6; ++k)
            paths << source(QStringLiteral("pic%1.bmp").arg(k), QColor::fromHsv(k * 50, 255, 255));
    }

    QString source(const QString &name, QColor color)
    {
        return makePicture(m_dir.filePath(name), {40, 30}, color);
    }
    QString out(const QString &relative) const { return m_dir.filePath("out/" + relative); }
    static void touch(const QString &path, qint64 ms)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(ms),
                                     QFileDevice::FileModificationTime));
    }

    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    BuildResult build(const QStringList &list, std::function<void(gallery::GalleryBuilder &)> set = {},
                      std::stop_token stop = {})
    {
        gallery::GalleryBuilder builder(pictures, errors, std::move(stop), 2);
        if (set)
            set(builder);
        return builder.run(options, rowsFor(list), observer);
    }

    // Every file in the output folder but the record, below the folder.
    QSet<QString> filesOnDisk() const
    {
        QSet<QString> files;
        QDirIterator it(out(""), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(out("").size());
            if (path != ".albrivo-gallery")
                files << path;
        }
        return files;
    }
    QSet<QString> filesInRecord() const
    {
        QSet<QString> files;
        const gallery::GalleryRecord record = gallery::GalleryRecord::load(out(""));
        for (const gallery::RecordedFile &file : record.files())
            files << file.path;
        return files;
    }

    QTemporaryDir m_dir;
    gallery::GalleryOptions options;
    RecordingErrorSink errors;
    RecordingObserver observer;
    CountingPictureWriter pictures;
    QStringList paths;
};

TEST_F(Rebuild, RecordListsEveryFileWrittenAndWhatMadeTheBitmaps)
{
    const BuildResult result = build(paths);
    ASSERT_FALSE(result.anyFailure());
    EXPECT_EQ(result.pagesWritten, 7);
    EXPECT_EQ(result.picturesMade, 6);
    EXPECT_EQ(filesInRecord(), filesOnDisk());
    EXPECT_EQ(filesOnDisk().size(), 19);
    const gallery::GalleryRecord record = gallery::GalleryRecord::load(out(""));
    const gallery::RecordedFile *thumbnail = record.find("images/pic3_small.bmp");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->source, paths[2]);
    EXPECT_EQ(thumbnail->made.size, QFileInfo(paths[2]).size());
    EXPECT_EQ(thumbnail->shape, "thumbnail 100x75, preview 640x480");
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_FALSE(index.readAll().contains("albrivo-gallery"));
}

struct UnchangedCase
{
    const char *what;
    gallery::PageStyle style;
    pictures::OutputFormat format;
    // Every picture line of the record says "bitmap", whatever the pictures' format.
    bool bitmapWords = false;
};

void PrintTo(const UnchangedCase &c, std::ostream *os)
{
    *os << c.what;
}

class RebuildUnchanged : public Rebuild, public testing::WithParamInterface<UnchangedCase>
{
};

// A rebuild with nothing changed makes no picture and leaves every file alone, time stamp
// included; only a page that has gone is written again.
TEST_P(RebuildUnchanged, NothingChangedMakesNoPictureAndTouchesNoFile)
{
    options.set(gallery::option::pageStyle, GetParam().style);
    options.set(gallery::option::pictureFormat, GetParam().format);
    ASSERT_FALSE(build(paths).anyFailure());
    pictures.takeMade();
    const QString record = out(gallery::GalleryRecord::kFileName);
    if (GetParam().bitmapWords) {
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.contains("\npicture\t"));
        bytes.replace("\npicture\t", "\nbitmap\t");
        ASSERT_TRUE(file.resize(0));
        file.write(bytes);
    }
    const qint64 old = 1500000000000;
    for (const QString &file : filesOnDisk() + QSet<QString>{gallery::GalleryRecord::kFileName})
        touch(out(file), old);
    const auto untouched = [&](const QString &path) {
        return QFileInfo(path).lastModified().toMSecsSinceEpoch() == old;
    };

    BuildResult result = build(paths);
    EXPECT_FALSE(result.anyFailure());
    EXPECT_TRUE(pictures.takeMade().isEmpty());
    EXPECT_EQ(result.picturesUnchanged, 6);
    EXPECT_EQ(result.picturesMade, 0);
    EXPECT_EQ(result.pagesWritten, 7);
    for (const QString &file : filesOnDisk())
        EXPECT_TRUE(untouched(out(file))) << file.toStdString();
    // Such a record is written anew once, each picture line with its own word.
    EXPECT_EQ(untouched(record), !GetParam().bitmapWords);

    QFile::remove(out("pic2.html"));
    result = build(paths);
    EXPECT_FALSE(result.anyFailure());
    EXPECT_EQ(result.picturesMade, 0);
    EXPECT_TRUE(QFile::exists(out("pic2.html")));
    EXPECT_TRUE(untouched(out("pic1.html")));
    EXPECT_EQ(filesInRecord(), filesOnDisk());
}

INSTANTIATE_TEST_SUITE_P(
    Rebuild, RebuildUnchanged,
    testing::Values(
        UnchangedCase{"classic_pages", gallery::PageStyle::Classic, pictures::OutputFormat::Bmp},
        UnchangedCase{"modern_pages_and_style_sheet", gallery::PageStyle::Modern,
                      pictures::OutputFormat::Webp},
        UnchangedCase{"record_that_calls_jpeg_pictures_bitmaps", gallery::PageStyle::Classic,
                      pictures::OutputFormat::Jpeg, true}),
    [](const testing::TestParamInfo<UnchangedCase> &row) { return std::string(row.param.what); });

struct ChangeCase
{
    const char *what;
    std::function<void(Rebuild &)> change;
    QStringList remade;
};

class RebuildAfter : public Rebuild, public testing::WithParamInterface<ChangeCase>
{
};

TEST_P(RebuildAfter, ChangeRemakesExactlyThePicturesItConcerns)
{
    build(paths);
    pictures.takeMade();
    GetParam().change(*this);
    const BuildResult result = build(paths, [](gallery::GalleryBuilder &) {});
    EXPECT_FALSE(result.anyFailure());
    EXPECT_EQ(pictures.takeMade(), GetParam().remade);
    EXPECT_EQ(result.picturesMade, GetParam().remade.size());
    EXPECT_EQ(filesInRecord(), filesOnDisk());
    // The remade bitmaps show the picture as it is now.
    EXPECT_EQ(QImage(out("images/pic4.bmp")).pixelColor(5, 5), QImage(paths[3]).pixelColor(5, 5));
}

INSTANTIATE_TEST_SUITE_P(
    Rebuild, RebuildAfter,
    testing::Values(
        ChangeCase{"new_time_stamp", [](Rebuild &r) {
                       r.touch(r.paths[3], 1500000000000);
                   }, {"pic4.bmp"}},
        ChangeCase{"new_content_with_size_and_time_kept", [](Rebuild &r) {
                       const qint64 time = QFileInfo(r.paths[3]).lastModified().toMSecsSinceEpoch();
                       r.source("pic4.bmp", Qt::black);
                       r.touch(r.paths[3], time);
                   }, {"pic4.bmp"}},
        ChangeCase{"preview_gone", [](Rebuild &r) { QFile::remove(r.out("images/pic4.bmp")); },
                   {"pic4.bmp"}},
        ChangeCase{"thumbnail_cut_short", [](Rebuild &r) {
                       QFile file(r.out("images/pic4_small.bmp"));
                       ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                       ASSERT_TRUE(file.resize(file.size() - 3));
                   }, {"pic4.bmp"}},
        ChangeCase{"thumbnail_size", [](Rebuild &r) { r.options.set(gallery::option::thumbnailWidth, QString("90")); },
                   {"pic1.bmp", "pic2.bmp", "pic3.bmp", "pic4.bmp", "pic5.bmp", "pic6.bmp"}},
        ChangeCase{"previews_keep_their_size", [](Rebuild &r) { r.options.set(gallery::option::disableImageDimension, true); },
                   {"pic1.bmp", "pic2.bmp", "pic3.bmp", "pic4.bmp", "pic5.bmp", "pic6.bmp"}},
        ChangeCase{"proportions_kept", [](Rebuild &r) { r.options.set(gallery::option::keepProportions, true); },
                   {"pic1.bmp", "pic2.bmp", "pic3.bmp", "pic4.bmp", "pic5.bmp", "pic6.bmp"}},
        // Bitmaps lay transparency over white whatever the page's background.
        ChangeCase{"background_of_bitmaps", [](Rebuild &r) { r.options.set(gallery::option::backgroundColor, 0x202020); },
                   {}}),
    [](const testing::TestParamInfo<ChangeCase> &row) { return std::string(row.param.what); });

// Each format in turn over one gallery: every switch makes every picture in the new format and
// removes the old format's files through the record; a second build in the same format, JPEG
// and WebP included, trusts the pictures already there until their quality changes.
TEST_F(Rebuild, ChangingThePictureFormatLeavesOnlyTheNewFormatsPictures)
{
    const auto expectedFiles = [](const QString &extension) {
        QSet<QString> files{"index.html"};
        for (int k = 1; k <= 6; ++k)
            files << QStringLiteral("pic%1.html").arg(k)
                  << QStringLiteral("images/pic%1").arg(k) + extension
                  << QStringLiteral("images/pic%1_small").arg(k) + extension;
        return files;
    };
    ASSERT_FALSE(build(paths).anyFailure());
    using pictures::OutputFormat;
    for (OutputFormat format :
         {OutputFormat::Jpeg, OutputFormat::Webp, OutputFormat::Avif, OutputFormat::Bmp}) {
        const QString extension = pictures::outputExtension(format);
        options.set(gallery::option::pictureFormat, format);
        BuildResult result = build(paths);
        ASSERT_FALSE(result.anyFailure()) << extension.toStdString();
        EXPECT_EQ(result.picturesMade, 6) << extension.toStdString();
        EXPECT_EQ(result.staleRemoved, 12) << extension.toStdString();
        EXPECT_EQ(filesOnDisk(), expectedFiles(extension)) << extension.toStdString();
        EXPECT_EQ(filesInRecord(), filesOnDisk()) << extension.toStdString();

        result = build(paths);
        EXPECT_EQ(result.picturesUnchanged, 6) << extension.toStdString();
        EXPECT_EQ(result.staleRemoved, 0) << extension.toStdString();
        options.set(gallery::option::pictureQuality, options.number(gallery::option::pictureQuality) == 85 ? 70 : 85);
        result = build(paths);
        EXPECT_EQ(result.picturesMade, format == pictures::OutputFormat::Bmp ? 0 : 6) << extension.toStdString();
    }
}

TEST_F(Rebuild, RemakeAllRedoesEveryPicture)
{
    build(paths);
    pictures.takeMade();
    const BuildResult result = build(paths, [](gallery::GalleryBuilder &b) { b.setRemakeAll(true); });
    EXPECT_EQ(result.picturesMade, 6);
    EXPECT_EQ(pictures.takeMade().size(), 6);
}

TEST_F(Rebuild, RemovedRowsLeaveNoFileAndTheUsersFilesStay)
{
    build(paths + QStringList{source("gone.bmp", Qt::gray)});
    QFile notes(out("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("mine");
    notes.close();
    ASSERT_TRUE(QFile::copy(out("images/pic1.bmp"), out("images/mine.bmp")));
    const BuildResult result = build({paths[0], paths[2], paths[3], paths[4], paths[5]});
    EXPECT_FALSE(result.anyFailure());
    EXPECT_EQ(result.staleRemoved, 6);
    for (const char *gone : {"pic2.html", "images/pic2.bmp", "images/pic2_small.bmp", "gone.html",
                             "images/gone.bmp", "images/gone_small.bmp"})
        EXPECT_FALSE(QFile::exists(out(gone))) << gone;
    EXPECT_TRUE(QFile::exists(out("notes.txt")));
    EXPECT_TRUE(QFile::exists(out("images/mine.bmp")));
    EXPECT_EQ(filesInRecord(), (filesOnDisk() - QSet<QString>{"notes.txt", "images/mine.bmp"}));
}

// On a disk that tells case apart, "Beach.bmp" and "beach.bmp" are two files, and the old
// one is stale; where case is ignored they would be one file, which must stay.
TEST_F(Rebuild, NameThatChangesOnlyInCaseLeavesNoStaleFile)
{
    std::vector<imagelist::ImageEntry> rows = rowsFor(paths, {"Beach"});
    gallery::GalleryBuilder first(pictures, errors, {}, 2);
    ASSERT_FALSE(first.run(options, rows, observer).anyFailure());
    rows[0].title = "beach";
    gallery::GalleryBuilder second(pictures, errors, {}, 2);
    const BuildResult result = second.run(options, rows, observer);
    EXPECT_FALSE(result.anyFailure());
    EXPECT_TRUE(QFile::exists(out("beach.html")));
    EXPECT_TRUE(QFile::exists(out("images/beach.bmp")));
    if (QFile::exists(out("Beach.html")) && QFile::exists(out("BEACH.HTML")))
        GTEST_SKIP() << "this disk ignores case";
    EXPECT_EQ(result.staleRemoved, 3);
    EXPECT_FALSE(QFile::exists(out("Beach.html")));
    EXPECT_FALSE(QFile::exists(out("images/Beach.bmp")));
    EXPECT_EQ(filesInRecord(), filesOnDisk());
}

TEST_F(Rebuild, StaleFilesStayListedAfterABuildWithFailures)
{
    build(paths);
    QFile broken(m_dir.filePath("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const BuildResult failed = build({paths[0], paths[1], paths[2], paths[3], broken.fileName()});
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(failed.staleRemoved, 0);
    EXPECT_TRUE(QFile::exists(out("pic6.html")));
    EXPECT_EQ(filesInRecord(), filesOnDisk());
    const BuildResult repaired = build({paths[0], paths[1], paths[2], paths[3], paths[4]});
    EXPECT_FALSE(repaired.anyFailure());
    EXPECT_FALSE(QFile::exists(out("pic6.html")));
    EXPECT_FALSE(QFile::exists(out("broken.html")));
    EXPECT_EQ(filesInRecord(), filesOnDisk());
}

// A picture that fails on a rebuild leaves the gallery, and the rows after it take the names
// they would have without it, moving the pictures they have rather than making them again.
// The record lists every file on disk after each build, the picture failing and failing
// again.
TEST_F(Rebuild, FailedPictureLeavesTheGalleryAndLaterRowsMoveTheirPictures)
{
    QStringList same; // "pic", "pic-2", ... "pic-6"
    for (int k = 1; k <= 6; ++k) {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("d%1").arg(k)));
        same << source(QStringLiteral("d%1/pic.bmp").arg(k), QColor::fromHsv(k * 50, 255, 255));
    }
    ASSERT_FALSE(build(same).anyFailure());
    const QByteArray third = bytes(out("images/pic-3.bmp"));
    pictures.takeMade();
    QFile damaged(same[1]);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly) && damaged.write("damaged") > 0);
    damaged.close();

    const BuildResult result = build(same);
    EXPECT_EQ(result.failedPictures.size(), 1);
    EXPECT_EQ(result.picturesUnchanged, 5);
    EXPECT_TRUE(pictures.takeMade().isEmpty());
    EXPECT_EQ(bytes(out("images/pic-2.bmp")), third);
    EXPECT_FALSE(QFile::exists(out("images/pic-6.bmp")));
    EXPECT_EQ(filesInRecord(), filesOnDisk());

    build(same);
    EXPECT_EQ(bytes(out("images/pic-2.bmp")), third);
    EXPECT_EQ(filesInRecord(), filesOnDisk());
}

// Rows that take new names when a picture fails may take names no row had before ("x_small"
// leaves "x_small-2" once "x" has gone); a file of the user's under such a name is foreign.
TEST_F(Rebuild, FilesUnderNamesFreedByAFailureAreForeignToo)
{
    const QString missing = m_dir.filePath("x.png");
    std::vector<imagelist::ImageEntry> rows
        = rowsFor({missing, paths[0], paths[1], paths[2], paths[3]});
    rows[1].title = "x_small";
    ASSERT_TRUE(QDir().mkpath(out("")));
    QFile own(out("x_small.html"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write("mine") == 4);
    own.close();
    gallery::GalleryBuilder builder(pictures, errors, {}, 2);
    BuildResult result = builder.run(options, rows, observer);
    EXPECT_EQ(result.foreignFiles, QStringList{"x_small.html"});
    EXPECT_FALSE(result.indexWritten());
    EXPECT_EQ(bytes(out("x_small.html")), "mine");
    EXPECT_TRUE(filesInRecord().contains(filesOnDisk() - QSet<QString>{"x_small.html"}));
    EXPECT_FALSE(filesInRecord().contains("x_small.html"));
    builder.setOverwrite(true);
    result = builder.run(options, rows, observer);
    EXPECT_TRUE(result.indexWritten());
    EXPECT_TRUE(bytes(out("x_small.html")).startsWith("<html>"));
}

TEST_F(Rebuild, ForeignFilesStopTheBuildUntilOverwriteIsGiven)
{
    ASSERT_TRUE(QDir().mkpath(out("images")));
    QFile own(out("index.html"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("my home page");
    own.close();
    ASSERT_TRUE(QFile::copy(paths[0], out("images/pic2_small.bmp")));
    const BuildResult stopped = build(paths);
    EXPECT_EQ(stopped.foreignFiles, (QStringList{"index.html", "images/pic2_small.bmp"}));
    EXPECT_TRUE(stopped.anyFailure());
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_TRUE(pictures.takeMade().isEmpty());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "my home page");
    own.close();
    EXPECT_FALSE(QFile::exists(out("pic1.html")));
    EXPECT_FALSE(QFile::exists(out(".albrivo-gallery")));

    const BuildResult replaced = build(paths, [](gallery::GalleryBuilder &b) { b.setOverwrite(true); });
    EXPECT_FALSE(replaced.anyFailure());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_TRUE(own.readAll().startsWith("<html>"));
    own.close();
    // From now on the record vouches for them.
    EXPECT_FALSE(build(paths).anyFailure());
}

// The modern pages' style sheet is the gallery's own file like a page: listed, guarded
// against replacing a stranger's, and removed when the gallery goes back to classic pages.
TEST_F(Rebuild, StyleSheetIsRecordedGuardedAndRemovedWhenStale)
{
    ASSERT_TRUE(QDir().mkpath(out("")));
    QFile foreign(out("style.css"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("body { color: red }");
    foreign.close();
    options.set(gallery::option::pageStyle, gallery::PageStyle::Modern);
    EXPECT_EQ(build(paths).foreignFiles, QStringList{"style.css"});
    ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
    EXPECT_EQ(foreign.readAll(), "body { color: red }");
    foreign.close();

    EXPECT_FALSE(build(paths, [](gallery::GalleryBuilder &b) { b.setOverwrite(true); }).anyFailure());
    EXPECT_TRUE(filesInRecord().contains("style.css"));
    EXPECT_TRUE(filesInRecord().contains("photoswipe.js"));
    EXPECT_EQ(filesInRecord(), filesOnDisk());

    options.set(gallery::option::pageStyle, gallery::PageStyle::Classic);
    const BuildResult classic = build(paths);
    EXPECT_FALSE(classic.anyFailure());
    // The style sheet, the viewer's five files and each picture's three for high-density
    // screens and the viewer.
    EXPECT_EQ(classic.staleRemoved, 6 + 3 * int(paths.size()));
    EXPECT_FALSE(QFile::exists(out("images/pic1@large.bmp")));
    EXPECT_FALSE(QFile::exists(out("style.css")));
    EXPECT_FALSE(QFile::exists(out("photos.js")));
    EXPECT_EQ(filesInRecord(), filesOnDisk());
}

// A build cut off at any image (the window closing, or a kill after the record was begun)
// leaves only files its record lists, and the next build repairs the folder without
// calling any of them foreign.
TEST_F(Rebuild, CutOffBuildIsRepairedByTheNext)
{
    const QStringList first{paths[0], paths[1], paths[2], paths[3], paths[4]};
    const QStringList second{paths[5], paths[4], paths[3], paths[2], paths[1]};
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        ASSERT_TRUE(QDir(out("")).removeRecursively());
        ASSERT_FALSE(build(first).anyFailure());
        std::stop_source stop;
        observer.onImageDone = [&](int i) {
            if (i == stopAt)
                stop.request_stop();
        };
        EXPECT_TRUE(build(second, {}, stop.get_token()).cancelled);
        observer.onImageDone = nullptr;
        for (const QString &file : filesOnDisk())
            EXPECT_TRUE(filesInRecord().contains(file)) << stopAt << file.toStdString();
        const BuildResult next = build(second);
        EXPECT_FALSE(next.anyFailure()) << stopAt;
        EXPECT_EQ(filesInRecord(), filesOnDisk()) << stopAt;
        EXPECT_FALSE(QFile::exists(out("pic1.html")));
        EXPECT_EQ(QImage(out("images/pic6.bmp")).pixelColor(5, 5), QImage(paths[5]).pixelColor(5, 5));
    }
}

// A gallery folder is hostile ground: links that lead out of it, records written by hand. A
// build writes nothing outside it (the sentinel folder the links point into stays byte for
// byte) and deletes none of the user's files; a link it would write through is foreign, and
// with overwrite the link itself is replaced.
struct HostileCase
{
    const char *what;
    bool afterBuild; // a gallery and its record are there first
    QList<std::pair<QString, QString>> links; // below the gallery -> below the sentinel
    QStringList usersOwn; // below the gallery, written unless a link is there
    QByteArray record;    // added to the record, or all of it when it has the first line
    QStringList foreign;  // replaced with overwrite; the user's other files stay, unlisted
    bool needsCase = false; // a disk that tells case apart
    friend void PrintTo(const HostileCase &c, std::ostream *os) { *os << c.what; }
};

class HostileFolder : public Rebuild, public testing::WithParamInterface<HostileCase>
{
};

void writeFile(const QString &path, const QByteArray &bytes,
               QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(mode) && file.write(bytes) == bytes.size());
}

TEST_P(HostileFolder, BuildNeverWritesOrDeletesOutsideItsFolder)
{
    const HostileCase &c = GetParam();
    const QString sentinel = m_dir.filePath("sentinel/");
    for (const char *name : {"a.txt", "page.html", "photo.bmp", "style.css"})
        writeFile(sentinel + name, name);
    const auto sentinelNow = [&sentinel] {
        QStringList all = QDir(sentinel).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (QString &name : all) {
            QFile file(sentinel + name);
            name += file.open(QIODevice::ReadOnly) ? file.readAll() : "-";
        }
        return all;
    };
    options.set(gallery::option::pageStyle, gallery::PageStyle::Modern); // with a style sheet
    if (c.afterBuild) {
        ASSERT_FALSE(build(paths).anyFailure());
    }
    for (const auto &[link, target] : c.links) {
        QDir().mkpath(QFileInfo(out(link)).path());
        QFile::remove(out(link));
        ASSERT_TRUE(QFile::link(sentinel + target, out(link)));
    }
    for (const QString &own : c.usersOwn) {
        if (!QFileInfo(out(own)).isSymLink())
            writeFile(out(own), "mine");
    }
    if (!c.record.isEmpty())
        writeFile(out(".albrivo-gallery"), c.record,
                  c.record.startsWith("Albrivo") ? QIODevice::WriteOnly : QIODevice::Append);
    if (c.needsCase && QFileInfo::exists(m_dir.filePath("OUT")))
        GTEST_SKIP() << "this disk ignores case";
    const QStringList before = sentinelNow();
    const QStringList fewer = paths.mid(0, 5); // so the record and some pages change
    EXPECT_EQ(build(fewer).foreignFiles, c.foreign);
    EXPECT_EQ(sentinelNow(), before);
    EXPECT_FALSE(build(fewer, [](gallery::GalleryBuilder &b) { b.setOverwrite(true); }).anyFailure());
    EXPECT_EQ(sentinelNow(), before);
    for (const QString &path : c.foreign)
        EXPECT_FALSE(QFileInfo(out(path)).isSymLink()) << path.toStdString();
    // Nor is the lock file left, or listed.
    const QSet<QString> own = QSet<QString>(c.usersOwn.begin(), c.usersOwn.end())
                              - QSet<QString>(c.foreign.begin(), c.foreign.end());
    EXPECT_TRUE(filesOnDisk().contains(own));
    EXPECT_EQ(filesInRecord(), filesOnDisk() - own);
}

INSTANTIATE_TEST_SUITE_P(
    Rebuild, HostileFolder,
    testing::Values(
        HostileCase{"record_and_dangling_index_links", false,
                    {{".albrivo-gallery", "a.txt"}, {"index.html", "new.html"}}, {}, {},
                    {".albrivo-gallery", "index.html"}},
        HostileCase{"recorded_files_made_links", true,
                    {{"index.html", "new.html"}, {"style.css", "style.css"}, {"pic1.html", "page.html"},
                     {"images/pic2.bmp", "photo.bmp"}, {"images/pic2_small.bmp", "new.bmp"}}, {}, {},
                    {"index.html", "style.css", "pic1.html", "images/pic2.bmp", "images/pic2_small.bmp"}},
        HostileCase{"images_folder_link_with_a_record_of_its_files", false, {{"images", ""}}, {},
                    "Albrivo gallery record 1\nbitmap\timages/photo.bmp\n", {"images"}},
        HostileCase{"record_lists_what_no_build_writes", true, {{"old.html", "page.html"}},
                    {"DSC_0001.JPG", "images/thesis.txt", "images/my notes.bmp", "old.html"},
                    "page\tDSC_0001.JPG\npage\timages/thesis.txt\nbitmap\timages/my notes.bmp\n"
                    "page\told.html\npage\t../sentinel/a.txt\n", {}},
        HostileCase{"damaged_record_lists_a_page", false, {}, {"mine.html"},
                    "Albrivo gallery record 1\npage\tmine.html\npage\t"
                        + QByteArray(gallery::GalleryRecord::kLongestLine, 'x'), {}},
        HostileCase{"record_names_another_case", false, {}, {"pic1.html"},
                    "Albrivo gallery record 1\npage\tPIC1.html\n", {"pic1.html"}, true}),
    [](const testing::TestParamInfo<HostileCase> &row) { return std::string(row.param.what); });

} // namespace
