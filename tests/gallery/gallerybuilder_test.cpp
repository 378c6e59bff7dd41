// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildstatements.h"
#include "gallery/gallerybuilder.h"
#include "gallery/optiontable.h"
#include "pictures/scaledpicturewriter.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/gallery/builderfakes.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using gallery::BuildResult;
using gallery::GalleryBuilder;

// Each test gets a fresh temporary folder, with the sources beside an out/ folder that the options
// name with a closing separator; errors and observer collect what the builds report.
class GalleryBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        options.set(gallery::option::title, QString("Trip"));
        options.set(gallery::option::description, QString("Pictures"));
        options.set(gallery::option::outputFolder, QString(m_dir.filePath("out") + "/"));
    }

    // Writes a one-colour picture into the test folder; the extension of the name picks its
    // format.
    QString source(const QString &name, QSize size = {40, 30}, QColor color = Qt::green)
    {
        return makePicture(m_dir.filePath(name), size, color);
    }

    // Makes pic1.png to picN.png, all green and 40×30, in that order.
    QStringList sources(int n)
    {
        QStringList paths;
        for (int k = 1; k <= n; ++k)
            paths << source(QStringLiteral("pic%1.png").arg(k));
        return paths;
    }

    QString out(const QString &relative) const { return m_dir.filePath("out/" + relative); }

    // jobs sets how many pictures are made at once. A default stop_token has no stop state and can
    // never be stopped, so only tests that pass a token can cancel.
    BuildResult build(pictures::PictureWriter &pictures,
                      const std::vector<imagelist::ImageEntry> &rows, int jobs = 1,
                      std::stop_token stop = {})
    {
        GalleryBuilder builder(pictures, errors, std::move(stop), jobs);
        return builder.run(options, rows, observer);
    }

    QTemporaryDir m_dir;
    gallery::GalleryOptions options;
    RecordingErrorSink errors;
    RecordingObserver observer;
};

TEST_F(GalleryBuilderTest, InputProblemWritesNothingAndStartsNothing)
{
    RecordingPictureWriter pictures;
    const BuildResult result = build(pictures, rowsFor(sources(4)));
    // Four rows are too few: the input check fails before any folder, observer call or picture
    // job.
    EXPECT_EQ(result.input.problem, gallery::InputProblem::TooFewImages);
    EXPECT_TRUE(result.anyFailure());
    EXPECT_FALSE(QDir(out("")).exists());
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_TRUE(pictures.jobs.empty());
}

TEST_F(GalleryBuilderTest, MakesPicturesBeforePagesAndTheIndexLast)
{
    RecordingPictureWriter pictures;
    const QStringList paths = sources(5);
    std::vector<std::string> seen;
    // Runs after each image and notes whether that image's page or the index exists yet. With one
    // job all five show "-": pages and the index come only after every picture.
    observer.onImageDone = [&](int i) {
        seen.push_back(std::to_string(i)
                       + (QFile::exists(out(QStringLiteral("pic%1.html").arg(i))) ? " page" : " -")
                       + (QFile::exists(out("index.html")) ? " index" : ""));
    };
    const BuildResult result = build(pictures, rowsFor(paths), 1);
    EXPECT_FALSE(result.anyFailure());
    EXPECT_TRUE(result.indexWritten());
    EXPECT_EQ(result.indexPath, out("index.html"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1 -", "2 -", "3 -", "4 -", "5 -"}));
    EXPECT_EQ(observer.calls,
              (std::vector<std::string>{"started 5", "image 1/5", "image 2/5", "image 3/5",
                                        "image 4/5", "image 5/5", "finished"}));
    ASSERT_EQ(pictures.jobs.size(), 5u);
    EXPECT_EQ(pictures.jobs[0].sourcePath, paths[0]);
    // Bitmaps are .bmp files in images/, and the thumbnail takes the _small suffix. 100×75 and
    // 640×480 are the sizes used when no option sets them.
    EXPECT_EQ(pictures.jobs[0].thumbnailPath, out("images/pic1_small.bmp"));
    EXPECT_EQ(pictures.jobs[0].previewPath, out("images/pic1.bmp"));
    EXPECT_EQ(pictures.jobs[0].thumbnailSize, QSize(100, 75));
    EXPECT_EQ(pictures.jobs[0].previewSize, QSize(640, 480));
    EXPECT_TRUE(QDir(out("images")).exists());
    EXPECT_TRUE(errors.reports.empty());
}

TEST_F(GalleryBuilderTest, SizesComeFromTheOptionsAndPreviewsMayKeepTheirOwn)
{
    RecordingPictureWriter pictures;
    // Spaces around the number are accepted: " 50 " gives a width of 50.
    options.set(gallery::option::thumbnailWidth, QString(" 50 "));
    options.set(gallery::option::thumbnailHeight, QString("20"));
    options.set(gallery::option::disableImageDimension, true);
    build(pictures, rowsFor(sources(5)));
    ASSERT_EQ(pictures.jobs.size(), 5u);
    EXPECT_EQ(pictures.jobs[4].thumbnailSize, QSize(50, 20));
    // With this option on, the preview size is left invalid, so no preview size is asked of the
    // writer.
    EXPECT_FALSE(pictures.jobs[4].previewSize.isValid());
}

TEST_F(GalleryBuilderTest, MissingFolderIsCreatedWithParentsAndGetsASeparator)
{
    RecordingPictureWriter pictures;
    // No closing separator and two missing levels: the folders are created and the index path gets
    // "/index.html".
    options.set(gallery::option::outputFolder, QString(m_dir.filePath("out/deeper/gallery")));
    const BuildResult result = build(pictures, rowsFor(sources(5)));
    EXPECT_FALSE(result.anyFailure());
    EXPECT_EQ(result.indexPath, out("deeper/gallery/index.html"));
    EXPECT_TRUE(QFile::exists(out("deeper/gallery/index.html")));
    EXPECT_TRUE(QFile::exists(out("deeper/gallery/pic5.html")));
    EXPECT_TRUE(QDir(out("deeper/gallery/images")).exists());
}

TEST_F(GalleryBuilderTest, FolderThatCannotBeMadeIsReportedOnceAndStops)
{
    RecordingPictureWriter pictures;
    // A plain file named blocker makes blocker/gallery/ impossible to create.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    options.set(gallery::option::outputFolder, QString(m_dir.filePath("blocker/gallery/")));
    const BuildResult result = build(pictures, rowsFor(sources(6)));
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.indexWritten());
    // The single report carries kCreateFolders and the form and handler names that the error
    // context uses.
    EXPECT_EQ(errors.statements(), std::vector<int>{gallery::kCreateFolders});
    EXPECT_EQ(errors.reports[0].where.form, "Form1");
    EXPECT_EQ(errors.reports[0].where.handler, "PushButton4_Click");
    EXPECT_TRUE(pictures.jobs.empty());
    // started comes before the folder is made, and finished still follows, with no image in
    // between.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"started 6", "finished"}));
}

TEST_F(GalleryBuilderTest, IndexThatCannotBeOpenedIsReportedOnceAndStops)
{
    RecordingPictureWriter pictures;
    // A folder at index.html's path stops the index from being opened; this happens before any
    // picture job or page, as the empty job list and the missing pic1.html show.
    ASSERT_TRUE(QDir().mkpath(out("index.html")));
    const BuildResult result = build(pictures, rowsFor(sources(5)));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.failures, 1);
    EXPECT_EQ(errors.statements(), std::vector<int>{gallery::kBeginIndex});
    EXPECT_FALSE(result.indexWritten());
    EXPECT_FALSE(QFile::exists(out("pic1.html")));
    EXPECT_TRUE(pictures.jobs.empty());
}

TEST_F(GalleryBuilderTest, PageNamedIndexDoesNotReplaceTheIndex)
{
    RecordingPictureWriter pictures;
    // The first row is titled index: its page becomes index_.html so the real index keeps
    // index.html, while its bitmaps in images/ keep the plain name index.
    const BuildResult result = build(pictures, rowsFor(sources(5), {"index"}));
    EXPECT_FALSE(result.anyFailure());
    EXPECT_TRUE(QFile::exists(out("index_.html")));
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray page = index.readAll();
    EXPECT_TRUE(page.contains("<title>Trip</title>"));
    EXPECT_TRUE(page.contains("<a href='index_.html'><img src='images/index_small.bmp'"));
    EXPECT_EQ(pictures.jobs[0].previewPath, out("images/index.bmp"));
}

// Both styles write the same names from the same plan; the modern style adds only its
// shared style sheet, and its pages are UTF-8 with LF line ends.
TEST_F(GalleryBuilderTest, PageStyleChangesTheBytesButNotTheFiles)
{
    // Titles for the first two rows only. The accented title shows the encodings: classic pages
    // write it as a single byte with CRLF, modern pages as UTF-8 with LF.
    const std::vector<imagelist::ImageEntry> rows = rowsFor(sources(5), {"index", QString::fromUtf8("Caf\u00e9")});
    RecordingPictureWriter classicPictures;
    ASSERT_FALSE(build(classicPictures, rows).anyFailure());
    const QStringList classicFiles = QDir(out("")).entryList(QDir::Files, QDir::Name);
    QFile classicPage(out(QString::fromUtf8("Caf\u00e9.html")));
    ASSERT_TRUE(classicPage.open(QIODevice::ReadOnly));
    EXPECT_TRUE(classicPage.readAll().contains("<title>Caf\xe9</title>\r\n"));
    // Cleared so the modern build's file list is not mixed with the classic one's.
    ASSERT_TRUE(QDir(out("")).removeRecursively());

    options.set(gallery::option::pageStyle, gallery::PageStyle::Modern);
    RecordingPictureWriter modernPictures;
    const BuildResult result = build(modernPictures, rows);
    EXPECT_FALSE(result.anyFailure());
    EXPECT_TRUE(result.indexWritten());
    QStringList modernFiles = QDir(out("")).entryList(QDir::Files);
    // The modern style adds exactly these six files beside the classic names.
    QStringList expectedFiles = QStringList(classicFiles) << "style.css" << "viewer.js"
                                << "photos.js" << "photoswipe.js" << "photoswipe.css"
                                << "photoswipe-LICENSE.txt";
    modernFiles.sort();
    expectedFiles.sort();
    EXPECT_EQ(modernFiles, expectedFiles);
    QFile page(out(QString::fromUtf8("Caf\u00e9.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>\n"));
    EXPECT_TRUE(bytes.contains("<title>Caf\xc3\xa9</title>\n"));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_EQ(modernPictures.jobs.size(), classicPictures.jobs.size());
    EXPECT_TRUE(errors.reports.empty());
}

// The details come from the photo (here its sidecar) when the build runs, and only modern
// pages with the option on show them.
TEST_F(GalleryBuilderTest, PhotoDetailsShowOnModernPagesWithTheOptionOnly)
{
    const QStringList paths = sources(5);
    // The sidecar beside pic1.png gives it a taken time; pic2 has only its file time, which never
    // shows as details.
    QFile sidecar(paths[0] + ".xmp");
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
    sidecar.write("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                  "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                  "<rdf:Description rdf:about='' xmlns:exif='http://ns.adobe.com/exif/1.0/'>"
                  "<exif:DateTimeOriginal>2024-05-03T08:40:00</exif:DateTimeOriginal>"
                  "</rdf:Description></rdf:RDF></x:xmpmeta>");
    sidecar.close();
    const std::vector<imagelist::ImageEntry> rows = rowsFor(paths, {});
    // The sidecar's 2024-05-03T08:40:00 is shown to the minute.
    const char details[] = "<p class=\"details\">2024-05-03 08:40</p>\n";
    const struct
    {
        const char *name;
        gallery::PageStyle style;
        bool on;
        bool shown;
    } cases[] = {{"modern_on", gallery::PageStyle::Modern, true, true},
                 {"modern_off", gallery::PageStyle::Modern, false, false},
                 {"classic_on", gallery::PageStyle::Classic, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        options.set(gallery::option::pageStyle, c.style);
        options.set(gallery::option::photoDetails, c.on);
        RecordingPictureWriter pictures;
        ASSERT_FALSE(build(pictures, rows).anyFailure());
        QFile first(out("pic1.html"));
        ASSERT_TRUE(first.open(QIODevice::ReadOnly));
        QFile second(out("pic2.html"));
        ASSERT_TRUE(second.open(QIODevice::ReadOnly));
        EXPECT_EQ(first.readAll().contains(details), c.shown);
        EXPECT_FALSE(second.readAll().contains("class=\"details\"")); // only its file time
        // Cleared so each case starts from an empty output folder.
        ASSERT_TRUE(QDir(out("")).removeRecursively());
    }
}

TEST_F(GalleryBuilderTest, ModernStyleSheetThatCannotBeWrittenStopsTheBuild)
{
    options.set(gallery::option::pageStyle, gallery::PageStyle::Modern);
    // A folder at style.css's path makes the style sheet fail before the index or any picture job.
    ASSERT_TRUE(QDir(out("style.css")).mkpath("."));
    RecordingPictureWriter pictures;
    const BuildResult result = build(pictures, rowsFor(sources(5)));
    EXPECT_TRUE(result.stopped);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_FALSE(QFile::exists(out("index.html")));
    EXPECT_TRUE(pictures.jobs.empty());
}

// Runs each parameterised test with 1 and with 4 jobs.
class GalleryBuilderJobs : public GalleryBuilderTest, public testing::WithParamInterface<int>
{
};

// Two cameras write the same file names and people copy galleries to disks that ignore
// case: every row still gets its own page and bitmaps, and the chain of pages stays whole.
TEST_P(GalleryBuilderJobs, RowsSharingANameEachKeepTheirOwnPageAndBitmaps)
{
    pictures::ScaledPictureWriter pictures;
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("2019") && QDir(m_dir.path()).mkpath("2020"));
    QStringList paths = sources(3);
    // The first is slow to scale and the later ones quick, so a build that let jobs of one
    // name overlap would show here too.
    paths.insert(1, source("2019/same.jpg", {2400, 1800}, Qt::red));
    // The rows become pic1, 2019/same.jpg, 2020/same.jpg, pic2, Same.JPG, pic3. The second same
    // takes same-2, and Same.JPG takes Same-3 because names are compared ignoring case.
    paths.insert(2, source("2020/same.jpg", {8, 6}, Qt::blue));
    paths.insert(4, source("Same.JPG", {40, 30}, Qt::yellow));
    const BuildResult result = build(pictures, rowsFor(paths), GetParam());
    EXPECT_FALSE(result.anyFailure());

    const QStringList pages{"pic1.html", "same.html", "same-2.html", "pic2.html", "Same-3.html",
                            "pic3.html"};
    const std::vector<QColor> colors{Qt::green, Qt::red, Qt::blue, Qt::green, Qt::yellow, Qt::green};
    const QRegularExpression next("<a href='([^']*)' title='Next Photograph'>");
    const QRegularExpression previous("<a href='([^']*)' title='Previous Photograph'>");
    // Matches the preview img in a classic page; \r\n in the pattern stands for its CRLF line end.
    const QRegularExpression preview("<div id='photograph'>\\r\\n<img src='([^']*)'");
    // Starts with the first page and collects each Next link, so a whole chain reproduces pages;
    // the Previous links should give every page but the last.
    QStringList forward{pages[0]};
    QStringList backward;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        QFile file(out(pages[k]));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pages[k].toStdString();
        const QString page = QString::fromLatin1(file.readAll());
        if (const QRegularExpressionMatch link = next.match(page); link.hasMatch())
            forward << link.captured(1);
        if (const QRegularExpressionMatch link = previous.match(page); link.hasMatch())
            backward << link.captured(1);
        const QRegularExpressionMatch image = preview.match(page);
        ASSERT_TRUE(image.hasMatch()) << pages[k].toStdString();
        const QString bitmap = image.captured(1);
        for (const QString &bitmapFile : {bitmap, QString(bitmap).replace(".bmp", "_small.bmp")}) {
            // Pixel (2,2) of each bitmap must be within a summed channel difference of 40 of its
            // row's colour, which catches a page showing another row's bitmap despite the scaling.
            const QColor seen = QImage(out(bitmapFile)).pixelColor(2, 2);
            EXPECT_LT(std::abs(seen.red() - colors[size_t(k)].red())
                          + std::abs(seen.green() - colors[size_t(k)].green())
                          + std::abs(seen.blue() - colors[size_t(k)].blue()),
                      40)
                << bitmapFile.toStdString();
        }
    }
    // Each page's Next leads to the following page and its Previous to the one before.
    EXPECT_EQ(forward, pages);
    EXPECT_EQ(backward, pages.first(pages.size() - 1));
    const QStringList bitmaps = QDir(out("images")).entryList(QDir::Files);
    // Six rows with two bitmaps each make 12; the six pages and the index make 7 .html files.
    EXPECT_EQ(bitmaps.size(), 12) << bitmaps.join(' ').toStdString();
    EXPECT_EQ(QDir(out("")).entryList({"*.html"}, QDir::Files).size(), 7);
}

TEST_P(GalleryBuilderJobs, UnloadablePicturesAreReportedOnceEachInImageOrder)
{
    pictures::ScaledPictureWriter pictures;
    QStringList paths = sources(7);
    // Rows at indexes 1 and 4 are replaced by files that hold text.
    for (const int k : {1, 4}) {
        QFile broken(m_dir.filePath(QStringLiteral("broken%1.jpg").arg(k)));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        paths[k] = broken.fileName();
    }
    const BuildResult result = build(pictures, rowsFor(paths), GetParam());
    EXPECT_EQ(result.failures, 2);
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(result.indexWritten());
    // Two reports, in row order even when four jobs run.
    ASSERT_EQ(errors.statements(),
              (std::vector<int>{gallery::kWritePictures, gallery::kWritePictures}));
    EXPECT_TRUE(errors.reports[0].description.contains("broken1.jpg"));
    EXPECT_TRUE(errors.reports[1].description.contains("broken4.jpg"));
    for (const char *missing : {"images/broken1_small.bmp", "images/broken1.bmp",
                                "images/broken4_small.bmp", "images/broken4.bmp", "broken1.html"})
        EXPECT_FALSE(QFile::exists(out(missing))) << missing;
    // The last row is still made at the default sizes.
    EXPECT_EQ(QImage(out("images/pic7_small.bmp")).size(), QSize(100, 75));
    EXPECT_EQ(QImage(out("images/pic7.bmp")).size(), QSize(640, 480));
}

struct LeftOutCase
{
    const char *name;
    gallery::PageStyle style;
    int jobs;
    // Per row its file below the test folder, with "!" first when it is no picture, and title.
    std::vector<std::pair<const char *, const char *>> rows;
    friend void PrintTo(const LeftOutCase &c, std::ostream *os) { *os << c.name; }
};

class PicturesLeftOut : public GalleryBuilderTest, public testing::WithParamInterface<LeftOutCase>
{
};

// A picture that cannot be made leaves no trace: the gallery is, byte for byte and record
// included, the one of the list without its row. No page, cell, strip place or link names
// it, and the rows after it take the names they would have had without it.
TEST_P(PicturesLeftOut, GalleryIsThatOfTheListWithoutTheirRows)
{
    options.set(gallery::option::pageStyle, GetParam().style);
    std::vector<imagelist::ImageEntry> all;
    std::vector<imagelist::ImageEntry> good;
    for (const auto &[file, title] : GetParam().rows) {
        // A leading "!" marks a broken row: it is dropped from the name, and the file gets text
        // instead of a picture.
        const bool broken = file[0] == '!';
        const QString path = m_dir.filePath(QString::fromLatin1(file + (broken ? 1 : 0)));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile picture(path);
        if (broken && picture.open(QIODevice::WriteOnly))
            picture.write("not a picture");
        else if (!broken)
            good.push_back({makePicture(path, {40, 30}, QColor::fromHsv(int(all.size()) * 40, 99, 99)),
                            title, path});
        // Every row goes into all, broken or not, with its path also given as the third field, as
        // in good.
        all.push_back({path, title, path});
    }
    pictures::ScaledPictureWriter pictures;
    const BuildResult result = build(pictures, all, GetParam().jobs);
    EXPECT_TRUE(result.indexWritten());
    EXPECT_EQ(result.failedPictures.size(), qsizetype(all.size() - good.size()));
    EXPECT_EQ(errors.statements(),
              std::vector<int>(all.size() - good.size(), gallery::kWritePictures));
    // The second build uses only the good rows and writes into without/.
    options.set(gallery::option::outputFolder, QString(m_dir.filePath("without") + "/"));
    ASSERT_FALSE(build(pictures, good, GetParam().jobs).anyFailure());
    // Maps each file's path under the folder to its bytes, hidden files and subfolders included; a
    // file that cannot be read maps to "?".
    const auto files = [](const QString &folder) {
        QMap<QString, QByteArray> found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            found[file.fileName().mid(folder.size())]
                = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        }
        return found;
    };
    const QMap<QString, QByteArray> with = files(out(""));
    const QMap<QString, QByteArray> without = files(m_dir.filePath("without/"));
    // Keys are compared first so that a wrong file name gives a readable difference before the
    // bytes are compared.
    EXPECT_EQ(with.keys(), without.keys());
    EXPECT_TRUE(with == without);
}

// In each case a broken row holds a name that other rows would otherwise take or give up. In the
// first, the refused a/IMG_0001.jpg must not push b/IMG_0001.jpg to IMG_0001-2.
INSTANTIATE_TEST_SUITE_P(
    Builder, PicturesLeftOut,
    testing::Values(
        LeftOutCase{"refused_file_takes_no_name_from_its_twin", gallery::PageStyle::Classic, 1,
                    {{"!a/IMG_0001.jpg", ""}, {"b/IMG_0001.jpg", ""}, {"c1.png", ""},
                     {"c2.png", ""}, {"c3.png", ""}, {"c4.png", ""}}},
        LeftOutCase{"shared_titles_move_down_the_chain", gallery::PageStyle::Modern, 4,
                    {{"h1.png", "Holiday"}, {"!h2.png", "Holiday"}, {"h3.png", "Holiday"},
                     {"h4.png", "Holiday"}, {"!h5.png", "Holiday"}, {"h6.png", "Holiday"},
                     {"h7.png", "holiday"}}},
        LeftOutCase{"first_and_last_rows_and_names_of_other_rows_files",
                    gallery::PageStyle::Modern, 2,
                    {{"!x.png", ""}, {"y.png", "x_small"}, {"z.png", "x"}, {"index.png", "index"},
                     {"w.png", ""}, {"v.png", ""}, {"!u.png", ""}}},
        // "x" moves to "x-2" once "x_small" takes its thumbnail's name, after the next "x"
        // has moved from "x-2" to "x-3".
        LeftOutCase{"moves_that_must_wait_for_later_ones", gallery::PageStyle::Classic, 2,
                    {{"m1.png", "x_small-2_small"}, {"!m2.png", "x_small_small"},
                     {"m3.png", "x_small"}, {"m4.png", "x"}, {"m5.png", "x"}, {"m6.png", "x-2"}}}));

TEST_F(GalleryBuilderTest, NoPictureThatCanBeUsedWritesNoPage)
{
    pictures::ScaledPictureWriter pictures;
    // None of these paths exists, so all five pictures fail and the build stops with no page.
    const BuildResult result
        = build(pictures, rowsFor({"/no/1", "/no/2", "/no/3", "/no/4", "/no/5"}), 2);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.failedPictures.size(), 5);
    EXPECT_TRUE(QDir(out("")).entryList({"*.html"}, QDir::Files).isEmpty());
}

// A picture written with its colours as they are is said so where failures are said, in
// image order among them, but fails nothing: the build counts it as made and keeps its row.
TEST_P(GalleryBuilderJobs, NotesOfWrittenPicturesAreReportedInImageOrderAndFailNothing)
{
    // Throws for pic3 and records every other job.
    struct RefusingWriter : RecordingPictureWriter
    {
        void write(const pictures::PictureJob &job) override
        {
            if (job.sourcePath.endsWith(QLatin1String("pic3.png")))
                throw std::runtime_error("refused");
            RecordingPictureWriter::write(job);
        }
    } pictures;
    // Each note is the last eight characters of the source path, for example "pic2.png".
    pictures.note = [](const pictures::PictureJob &job) { return job.sourcePath.right(8); };
    const BuildResult result = build(pictures, rowsFor(sources(6)), GetParam());
    EXPECT_TRUE(result.indexWritten());
    EXPECT_EQ(result.failures, 1);
    EXPECT_EQ(result.picturesMade, 5);
    // Six reports under kWritePictures in row order: five notes and pic3's failure, of which only
    // the failure counts.
    ASSERT_EQ(errors.statements(), std::vector<int>(6, gallery::kWritePictures));
    EXPECT_EQ(errors.reports[1].description, "pic2.png");
    EXPECT_TRUE(errors.reports[2].description.contains("pic3.png"));
    EXPECT_EQ(errors.reports[3].description, "pic4.png");
    EXPECT_EQ(errors.reports[5].description, "pic6.png");
}

// The window cancels a build when it closes or Cancel is pressed: no picture is begun after
// the request, those begun are finished whole, and no page nor the index is written.
TEST_P(GalleryBuilderJobs, StopRequestEndsTheBuildBetweenPictures)
{
    pictures::ScaledPictureWriter pictures;
    std::stop_source stop;
    // Stop is asked for once image 2 is done. After that no further image is reported, whatever
    // the job count; only with one job is it sure that pic3 was never begun.
    observer.onImageDone = [&stop](int i) {
        if (i == 2)
            stop.request_stop();
    };
    const BuildResult result = build(pictures, rowsFor(sources(6)), GetParam(), stop.get_token());
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.anyFailure());
    EXPECT_FALSE(result.indexWritten());
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"started 6", "image 1/6", "image 2/6",
                                                        "finished"}));
    EXPECT_TRUE(QDir(out("")).entryList({"*.html"}, QDir::Files).isEmpty());
    if (GetParam() == 1) {
        EXPECT_FALSE(QFile::exists(out("images/pic3_small.bmp")));
    }
    EXPECT_TRUE(errors.reports.empty());
}

// Whatever a picture job throws is that picture's one report, naming it; the others are made.
TEST_P(GalleryBuilderJobs, AnyExceptionOfAPictureIsItsOwnReport)
{
    // Runs escape for pic3 and records every other job.
    struct ThrowingWriter : RecordingPictureWriter
    {
        std::function<void()> escape;
        void write(const pictures::PictureJob &job) override
        {
            if (job.sourcePath.endsWith(QLatin1String("pic3.png")))
                escape();
            RecordingPictureWriter::write(job);
        }
    };
    const QStringList paths = sources(6);
    int kind = 0;
    // Three kinds of throw: an allocation failure, a filesystem error and an int that is no
    // exception. Each must become one report naming pic3's native path.
    for (const std::function<void()> &escape : std::vector<std::function<void()>>{
             [] { throw std::bad_alloc(); },
             [] {
                 throw std::filesystem::filesystem_error(
                     "cannot convert", std::make_error_code(std::errc::illegal_byte_sequence));
             },
             [] { throw 42; }}) {
        errors.reports.clear();
        ThrowingWriter pictures;
        pictures.escape = escape;
        // A new output folder for each kind, so each build starts empty.
        options.set(gallery::option::outputFolder, QString(m_dir.filePath(QStringLiteral("out%1/").arg(++kind))));
        const BuildResult result = build(pictures, rowsFor(paths), GetParam());
        EXPECT_TRUE(result.indexWritten());
        EXPECT_EQ(result.picturesMade, 5);
        ASSERT_EQ(errors.statements(), std::vector<int>{gallery::kWritePictures});
        EXPECT_TRUE(errors.reports[0].description.contains(QDir::toNativeSeparators(paths[2])))
            << errors.reports[0].description.toStdString();
    }
}

// Writes nothing; each job records its start, then waits until let go.
struct HeldPictureWriter : pictures::PictureWriter
{
    // Records the job and wakes any waiter, then holds every worker until letGo is set under the
    // same mutex.
    void write(const pictures::PictureJob &job) override
    {
        std::unique_lock lock(mutex);
        begun << job.sourcePath;
        changed.notify_all();
        changed.wait(lock, [&] { return letGo; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    QStringList begun;
    bool letGo = false;
};

// A window closing while many pictures are queued waits only for those being made: the
// pictures queued but not begun are taken back, wherever the build waits. With 2 workers
// and 2000 rows the build waits for room in the queue, with 4 workers and 5 rows in drain().
TEST_F(GalleryBuilderTest, StopTakesBackThePicturesNotBegun)
{
    // The paths never exist; the held writer never reads them.
    for (const auto &[jobs, rows] : {std::pair(2, 2000), std::pair(4, 5)}) {
        QStringList paths;
        for (int k = 1; k <= rows; ++k)
            paths << m_dir.filePath(QStringLiteral("p%1.png").arg(k));
        options.set(gallery::option::outputFolder, QString(m_dir.filePath(QStringLiteral("out%1/").arg(jobs))));
        HeldPictureWriter pictures;
        std::stop_source stop;
        const int workers = jobs;
        // The build runs on another thread so that this one can watch the writer and ask for the
        // stop.
        auto building = std::async(std::launch::async, [&, workers] {
            return build(pictures, rowsFor(paths), workers, stop.get_token());
        });
        {
            std::unique_lock lock(pictures.mutex);
            // Waits up to 20 seconds until each worker holds one job.
            EXPECT_TRUE(pictures.changed.wait_for(lock, std::chrono::seconds(20),
                                                  [&] { return pictures.begun.size() == workers; }));
        }
        // Stop first, then let go: the workers finish the jobs they hold, and the queued jobs must
        // be taken back rather than begun.
        stop.request_stop();
        {
            const std::lock_guard lock(pictures.mutex);
            pictures.letGo = true;
            pictures.changed.notify_all();
        }
        const BuildResult result = building.get();
        EXPECT_TRUE(result.cancelled);
        EXPECT_FALSE(result.indexWritten());
        // Only the jobs begun before the stop: exactly one per worker.
        EXPECT_EQ(pictures.begun.size(), workers) << pictures.begun.join(' ').toStdString();
        EXPECT_TRUE(errors.reports.empty());
    }
}

TEST_F(GalleryBuilderTest, StopRequestedBeforeTheStartWritesNoImage)
{
    RecordingPictureWriter pictures;
    std::stop_source stop;
    // The stop is asked for before run starts.
    stop.request_stop();
    const BuildResult result = build(pictures, rowsFor(sources(5)), 1, stop.get_token());
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(pictures.jobs.empty());
    EXPECT_FALSE(QFile::exists(out("pic1.html")));
    EXPECT_FALSE(QFile::exists(out("index.html")));
}

// One job runs the pictures one after another; four run them at once.
INSTANTIATE_TEST_SUITE_P(Jobs, GalleryBuilderJobs, testing::Values(1, 4));

} // namespace
