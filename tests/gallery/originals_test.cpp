// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryarchive.h"
#include "gallery/gallerybuilder.h"
#include "gallery/galleryrecord.h"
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

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace option = gallery::option;

// A file that cannot be opened reads as an empty array, so a missing file and an empty one compare
// equal; callers that need real content check isEmpty() as well.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every member of a ZIP by name, read back with libarchive.
QMap<QString, QByteArray> zipMembers(const QString &path)
{
    // Stays empty when the ZIP cannot be opened. Because a QMap keeps its keys sorted and keeps
    // only the last value for a repeated key, comparing two maps checks the member names and bytes
    // but not their order in the archive.
    QMap<QString, QByteArray> members;
    archive *zip = archive_read_new();
    archive_read_support_format_zip(zip);
    // 1 << 16 is the read block size, 65536 bytes.
    if (archive_read_open_filename(zip, QFile::encodeName(path).constData(), 1 << 16)
        == ARCHIVE_OK) {
        archive_entry *entry = nullptr;
        while (archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
            // The buffer is sized from the entry header and then filled by archive_read_data, so
            // each value holds exactly the bytes the header declares.
            QByteArray data(archive_entry_size(entry), Qt::Uninitialized);
            archive_read_data(zip, data.data(), static_cast<size_t>(data.size()));
            members.insert(QString::fromUtf8(archive_entry_pathname_utf8(entry)), data);
        }
    }
    // Reached whether or not the open succeeded, so the reader is released on both paths.
    archive_read_free(zip);
    return members;
}

// Nanoseconds: a file written again, however soon, has another time.
std::filesystem::file_time_type writtenAt(const QString &path)
{
    // The error_code overload does not throw: a missing file yields file_time_type::min(), so two
    // missing files compare equal.
    std::error_code error;
    return std::filesystem::last_write_time(std::filesystem::path(path.toStdU16String()), error);
}

// Each test gets a fresh temporary folder holding five source pictures, with options for a Modern
// gallery that includes originals and offers an archive. The gallery is written to out/ inside it.
class Originals : public testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("2019");
        QDir(m_dir.path()).mkpath("2020");
        options.set(option::title, QString("Summer in the Hills"));
        options.set(option::description, QString("Walks"));
        options.set(option::outputFolder, QString(out("")));
        options.set(option::pageStyle, gallery::PageStyle::Modern);
        options.set(option::includeOriginals, true);
        options.set(option::offerArchive, true);
        // Two files of one name, and a bitmap whose original becomes a PNG.
        paths << picture("2019/beach.jpg", Qt::red) << picture("2020/beach.jpg", Qt::blue)
              << picture("ridge.jpg", Qt::green) << picture("lake.JPG", Qt::cyan)
              << picture("logo.bmp", Qt::yellow);
    }

    // Writes a 40 by 30 picture of one colour at the given name and returns its path. Calling it
    // again with the same name overwrites that source, which is how the rebuild test changes one
    // picture.
    QString picture(const QString &name, QColor color)
    {
        return makePicture(m_dir.filePath(name), {40, 30}, color);
    }
    QString out(const QString &relative) const { return m_dir.filePath("out/" + relative); }

    // A new builder is made for every call, so nothing carries over between builds except what is
    // on disk in out/.
    gallery::BuildResult build()
    {
        gallery::GalleryBuilder builder(pictures, errors, {}, 2);
        return builder.run(options, rowsFor(paths), observer);
    }

    QStringList filesOnDisk() const
    {
        QStringList files;
        // QDir::Hidden is included so that dot files, such as the gallery record, are listed too.
        QDirIterator it(out(""), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(out("").size());
        files.sort();
        return files;
    }

    QTemporaryDir m_dir;
    gallery::GalleryOptions options;
    RecordingErrorSink errors;
    RecordingObserver observer;
    pictures::ScaledPictureWriter pictures;
    QStringList paths;
};

// These follow the order of paths: the second beach.jpg clashes with the first and becomes
// beach-2.jpg, lake.JPG takes a lower-case extension, and logo.bmp becomes logo.png.
const QStringList kOriginals{"beach.jpg", "beach-2.jpg", "ridge.jpg", "lake.jpg", "logo.png"};

TEST_F(Originals, NamedLikeThePagesAndAllInTheZip)
{
    const gallery::BuildResult result = build();
    ASSERT_FALSE(result.anyFailure()) << errors.reports.size();
    QMap<QString, QByteArray> expected;
    for (const QString &name : kOriginals) {
        expected.insert(name, bytesOf(out("originals/" + name)));
        // Without this check, a missing copy would read as empty on both sides and still match the
        // ZIP.
        EXPECT_FALSE(expected[name].isEmpty()) << name.toStdString();
    }
    // The ZIP must hold exactly the copies in originals/ and nothing else. Its name is the title
    // with spaces turned into hyphens: "Summer in the Hills" becomes "Summer-in-the-Hills.zip".
    EXPECT_EQ(zipMembers(out("Summer-in-the-Hills.zip")), expected);
    // The record knows them all as the gallery's own.
    const gallery::GalleryRecord record = gallery::GalleryRecord::load(out(""));
    for (const QString &name : kOriginals)
        EXPECT_TRUE(record.find("originals/" + name)) << name.toStdString();
    // ASSERT rather than EXPECT, because the next line dereferences what find() returns.
    ASSERT_TRUE(record.find("Summer-in-the-Hills.zip"));
    EXPECT_TRUE(record.find("Summer-in-the-Hills.zip")->vouched());
}

TEST_F(Originals, RebuildCopiesOnlyWhatChangedAndRewritesTheZipOnlyThen)
{
    ASSERT_FALSE(build().anyFailure());
    const QString zip = out("Summer-in-the-Hills.zip");
    std::map<QString, std::filesystem::file_time_type> first;
    for (const QString &name : kOriginals)
        first[name] = writtenAt(out("originals/" + name));
    const auto zipTime = writtenAt(zip);

    // A second build with nothing changed must rewrite no original and must leave the ZIP
    // untouched.
    ASSERT_FALSE(build().anyFailure());
    for (const QString &name : kOriginals)
        EXPECT_EQ(writtenAt(out("originals/" + name)), first[name]) << name.toStdString();
    EXPECT_EQ(writtenAt(zip), zipTime);

    // Only the ridge.jpg source changes, now magenta, so only its copy and the ZIP should be
    // written again.
    picture("ridge.jpg", Qt::magenta);
    ASSERT_FALSE(build().anyFailure());
    for (const QString &name : kOriginals) {
        if (name == "ridge.jpg")
            EXPECT_NE(writtenAt(out("originals/" + name)), first[name]);
        else
            EXPECT_EQ(writtenAt(out("originals/" + name)), first[name]) << name.toStdString();
    }
    EXPECT_NE(writtenAt(zip), zipTime);
    EXPECT_EQ(zipMembers(zip).value("ridge.jpg"), bytesOf(out("originals/ridge.jpg")));
    // paths[2] is the ridge.jpg source, the third picture added in SetUp.
    EXPECT_EQ(bytesOf(out("originals/ridge.jpg")), bytesOf(paths[2]))
        << "a JPEG without a position is copied as it is";
}

TEST_F(Originals, WithoutOriginalsTheZipHoldsThePreviews)
{
    // With originals off, the ZIP takes the previews from images/. The same clash rule gives
    // beach-2, and the keys come back sorted, with "beach-2.bmp" before "beach.bmp" because '-'
    // sorts before '.'.
    options.set(option::includeOriginals, false);
    ASSERT_FALSE(build().anyFailure());
    EXPECT_FALSE(QFileInfo::exists(out("originals")));
    const QMap<QString, QByteArray> members = zipMembers(out("Summer-in-the-Hills.zip"));
    EXPECT_EQ(members.keys(), (QStringList{"beach-2.bmp", "beach.bmp", "lake.bmp", "logo.bmp",
                                           "ridge.bmp"}));
    EXPECT_EQ(members.value("lake.bmp"), bytesOf(out("images/lake.bmp")));
}

TEST_F(Originals, TurnedOffTheyAreRemovedWithTheStaleFiles)
{
    ASSERT_FALSE(build().anyFailure());
    // A file of the user's in the originals folder is never the build's to remove.
    QFile own(out("originals/notes.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    options.set(option::includeOriginals, false);
    options.set(option::offerArchive, false);
    const gallery::BuildResult result = build();
    ASSERT_FALSE(result.anyFailure());
    // Six files are removed: the five originals and the ZIP. notes.txt in the same folder stays.
    EXPECT_EQ(result.staleRemoved, 6);
    // The pattern keeps only paths under originals/ or ending in .zip, so this checks that the
    // user's file is the only one of them left.
    EXPECT_EQ(filesOnDisk().filter(QRegularExpression("^originals/|\\.zip$")),
              QStringList{"originals/notes.txt"});
}

// The first build runs with both options on. The folder is then wiped and rebuilt with both off,
// and the file list, index.html and the record must come out identical.
TEST_F(Originals, ClassicPagesIgnoreBothOptions)
{
    options.set(option::pageStyle, gallery::PageStyle::Classic);
    ASSERT_FALSE(build().anyFailure());
    const QStringList withOptions = filesOnDisk();
    const QByteArray index = bytesOf(out("index.html"));
    const QByteArray record = bytesOf(out(".albrivo-gallery"));
    // Removing the folder makes the second run a build from scratch rather than a rebuild over the
    // first.
    QDir(out("")).removeRecursively();
    options.set(option::includeOriginals, false);
    options.set(option::offerArchive, false);
    ASSERT_FALSE(build().anyFailure());
    EXPECT_EQ(filesOnDisk(), withOptions);
    EXPECT_EQ(bytesOf(out("index.html")), index);
    EXPECT_EQ(bytesOf(out(".albrivo-gallery")), record);
}

TEST_F(Originals, AFileOfTheUsersAtTheirNamesIsForeign)
{
    QDir(m_dir.path()).mkpath("out/originals");
    // Each QFile closes when it leaves scope at the end of its loop pass, so both files are
    // complete before the build.
    for (const QString name : {"Summer-in-the-Hills.zip", "originals/lake.jpg"}) {
        QFile file(out(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const gallery::BuildResult result = build();
    // Both names are reported as foreign, in this order, and the user's bytes stay as they were.
    EXPECT_EQ(result.foreignFiles, (QStringList{"Summer-in-the-Hills.zip", "originals/lake.jpg"}));
    EXPECT_EQ(bytesOf(out("originals/lake.jpg")), "mine");
}

TEST_F(Originals, ALinkInPlaceOfTheirFolderLeadsOutOfTheGalleryAndIsForeign)
{
    QDir(m_dir.path()).mkpath("out");
    QDir(m_dir.path()).mkpath("elsewhere");
    // out/originals is made a link to a folder outside the gallery. The build reports it as
    // foreign, and the empty "elsewhere" shows that nothing was written through the link.
    ASSERT_TRUE(QFile::link(m_dir.filePath("elsewhere"), out("originals")));
    EXPECT_EQ(build().foreignFiles, QStringList{"originals"});
    EXPECT_TRUE(QDir(m_dir.filePath("elsewhere")).isEmpty());
}

TEST(GalleryArchive, AStopBeforeAMemberLeavesTheOldZip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString member = makePicture(dir.filePath("a.bmp"), {4, 3}, Qt::red);
    const QString zip = dir.filePath("g.zip");
    ASSERT_TRUE(gallery::writeArchive(zip, {{member, "a.bmp"}}));
    const QByteArray before = bytesOf(zip);
    std::stop_source stop;
    // The stop is requested before the call, so the second write stops before it adds any member.
    stop.request_stop();
    EXPECT_FALSE(gallery::writeArchive(zip, {{member, "b.bmp"}}, stop.get_token()));
    EXPECT_EQ(bytesOf(zip), before);
    // The two files are a.bmp and g.zip: no temporary or partial file is left behind, hidden ones
    // included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
