// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"
#include "gallery/optiontable.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/gallery/builderfakes.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Builds whole galleries and compares every page under tests/golden/<case>/expected/
// byte for byte with what the build wrote. The classic pages were written by hand; the
// modern ones were generated with ALBRIVO_UPDATE_GOLDEN=1, which writes what the build
// wrote into expected/ instead of comparing, and then read line by line.
namespace {

struct GoldenCase
{
    const char *name;
    gallery::GalleryOptions options;
    std::vector<imagelist::ImageEntry> rows;
};

void PrintTo(const GoldenCase &c, std::ostream *os)
{
    *os << c.name;
}

gallery::GalleryOptions options(const QString &title, const QString &description,
                                std::int32_t background)
{
    gallery::GalleryOptions o;
    o.set(gallery::option::title, QString(title));
    o.set(gallery::option::description, QString(description));
    o.set(gallery::option::backgroundColor, background);
    return o;
}

GoldenCase five()
{
    return {"five",
            options(" Summer <i>2013</i>", "My trip\r\nto the sea ", 16777215),
            {{"/pics/a.jpg", "Sunset / Beach?", ""},
             {"/pics/holiday.2013.jpg", "", "First line\r\nSecond line"},
             {"/pics/c.jpg", "Tom's <b>boat</b>", "Lone\nfeed"},
             // Written with the system's own separator, as a chosen file is.
             {QDir::toNativeSeparators("/pics/A & B.jpg"), "", ""},
             {"/pics/e.jpg", QString::fromUtf8("Caf\u00e9 \u20ac"), ""}}};
}

GoldenCase six()
{
    GoldenCase c{"six", options("Six", "Six pictures", 255), {}};
    for (int k = 1; k <= 6; ++k)
        c.rows.push_back({QStringLiteral("/p/img%1.jpg").arg(k), "", ""});
    return c;
}

GoldenCase thirteen()
{
    GoldenCase c{"thirteen", options("Thirteen", "Thirteen pictures", 0xFFFFFF), {}};
    for (int k = 1; k <= 13; ++k)
        c.rows.push_back({QStringLiteral("/p/n%1.jpg").arg(k), QStringLiteral("Photo %1").arg(k),
                          k == 7 ? QStringLiteral("Middle of the list") : QString()});
    return c;
}

// The modern pages carry the language of the locale; the golden pages are English.
GoldenCase modern()
{
    GoldenCase c{"modern",
                 options(" Summer <i>2013</i> & \"friends\"", "My trip\r\nto the sea ", 0x2B2B2B),
                 {{"/pics/a.jpg", "Sunset / Beach?", ""},
                  {"/pics/holiday.2013.jpg", "", "First line\r\nSecond <line>"},
                  {"/pics/c.jpg", "Tom's <b>boat</b>", "Lone\nfeed"},
                  {QDir::toNativeSeparators("/pics/A & B.jpg"), "", ""},
                  {"/pics/e.jpg", QString::fromUtf8("Caf\u00e9 \u20ac \u5199\u771f"), ""},
                  {"/pics/f.jpg", "index", "A page that would replace the index"}}};
    c.options.set(gallery::option::pageStyle, gallery::PageStyle::Modern);
    c.options.set(gallery::option::thumbnailWidth, QString("120"));
    c.options.set(gallery::option::thumbnailHeight, QString("90"));
    return c;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll()
                                          : QByteArray("<missing " + path.toUtf8() + ">");
}

// Compares line by line first, so that a failure names the first differing line.
void expectSameBytes(const QByteArray &expected, const QByteArray &actual, const QString &file)
{
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = actual.split('\n');
    for (qsizetype k = 0; k < std::min(want.size(), got.size()); ++k) {
        if (want[k] != got[k]) {
            ADD_FAILURE() << file.toStdString() << " line " << k + 1
                          << "\n expected: " << visibleLineBreaks(want[k])
                          << "\n   actual: " << visibleLineBreaks(got[k]);
            return;
        }
    }
    EXPECT_EQ(expected, actual) << file.toStdString();
}

class Golden : public testing::TestWithParam<GoldenCase>
{
};

TEST_P(Golden, PagesMatchByteForByte)
{
    const GoldenCase &c = GetParam();
    QTemporaryDir dir;
    gallery::GalleryOptions o = c.options;
    o.set(gallery::option::outputFolder, QString(dir.path() + "/"));
    RecordingErrorSink errors;
    RecordingObserver observer;
    RecordingPictureWriter pictures;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const gallery::BuildResult result
        = gallery::GalleryBuilder(pictures, errors, {}, 1).run(o, c.rows, observer);
    ASSERT_FALSE(result.anyFailure());

    const QDir expected(QStringLiteral(ALBRIVO_SOURCE_DIR "/tests/golden/") + c.name + "/expected");
    if (qEnvironmentVariable("ALBRIVO_UPDATE_GOLDEN") == QLatin1String("1")) {
        // A case pins the files its expected/ holds; a new case pins every file.
        ASSERT_TRUE(expected.mkpath("."));
        QStringList pinned = expected.entryList(QDir::Files);
        if (pinned.isEmpty())
            pinned = QDir(dir.path()).entryList(QDir::Files);
        for (const QString &file : pinned) {
            QFile::remove(expected.filePath(file));
            ASSERT_TRUE(QFile::copy(dir.filePath(file), expected.filePath(file))) << file.toStdString();
        }
    }
    const QStringList files = expected.entryList(QDir::Files);
    ASSERT_GE(files.size(), 3);
    for (const QString &file : files)
        expectSameBytes(readAll(expected.filePath(file)), readAll(dir.filePath(file)), file);
    // One page per distinct name, plus the index.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.html"}, QDir::Files).size(),
              static_cast<qsizetype>(c.rows.size() + 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::Values(five(), six(), thirteen(), modern()),
                         [](const testing::TestParamInfo<GoldenCase> &param) {
                             return std::string(param.param.name);
                         });

// A gallery with web pictures is the same gallery: its pages differ from the golden ones in
// the pictures' extensions and nowhere else, whatever the quality. With proportions kept,
// modern pages also leave out the pictures' width and height: each picture has its own, and
// the box's would make the browser enlarge a narrow picture to the box's width.
class GoldenWebPictures
    : public testing::TestWithParam<std::tuple<GoldenCase, pictures::OutputFormat>>
{
};

TEST_P(GoldenWebPictures, PagesDifferOnlyInPictureNames)
{
    const auto &[c, format] = GetParam();
    QTemporaryDir dir;
    gallery::GalleryOptions o = c.options;
    o.set(gallery::option::outputFolder, QString(dir.path() + "/"));
    o.set(gallery::option::pictureFormat, format);
    o.set(gallery::option::pictureQuality, 60);
    o.set(gallery::option::keepProportions, true);
    RecordingErrorSink errors;
    RecordingObserver observer;
    RecordingPictureWriter pictures;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_FALSE(gallery::GalleryBuilder(pictures, errors, {}, 1).run(o, c.rows, observer).anyFailure());

    const QByteArray extension = pictures::outputExtension(format).toLatin1();
    const QDir expected(QStringLiteral(ALBRIVO_SOURCE_DIR "/tests/golden/") + c.name + "/expected");
    for (const QString &file : expected.entryList(QDir::Files)) {
        QByteArray want = readAll(expected.filePath(file));
        if (file == QLatin1String("index.html")) {
            ASSERT_TRUE(want.contains(".bmp")) << "the golden index shows no picture";
        }
        want.replace(".bmp", extension);
        if (c.options.choice<gallery::PageStyle>(gallery::option::pageStyle) == gallery::PageStyle::Modern)
            want = QString::fromUtf8(want)
                       .remove(QRegularExpression(QStringLiteral(" width=\"\\d+\" height=\"\\d+\"")))
                       // The viewer's list leaves sizes only the pictures know to them.
                       .replace(QRegularExpression(QStringLiteral(",\\d+,\\d+,")), QStringLiteral(",0,0,"))
                       .toUtf8();
        if (file == QLatin1String("style.css")) {
            // The same rules, then only rules that line the grid's labels up.
            const QByteArray sheet = readAll(dir.filePath(file));
            ASSERT_TRUE(sheet.startsWith(want)) << sheet.toStdString();
            const QList<QByteArray> added = sheet.mid(want.size()).split('\n');
            EXPECT_GE(added.size(), 2);
            for (const QByteArray &rule : added)
                EXPECT_TRUE(rule.isEmpty() || rule.startsWith(".grid ")) << rule.toStdString();
            continue;
        }
        expectSameBytes(want, readAll(dir.filePath(file)), file);
    }
    ASSERT_EQ(pictures.jobs.size(), c.rows.size());
    for (const pictures::PictureJob &job : pictures.jobs) {
        EXPECT_TRUE(job.previewPath.endsWith(QString::fromLatin1(extension))) << job.previewPath.toStdString();
        EXPECT_TRUE(job.thumbnailPath.endsWith("_small" + QString::fromLatin1(extension)));
        EXPECT_EQ(job.format, format);
        EXPECT_EQ(job.quality, 60);
        EXPECT_TRUE(job.keepProportions);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenWebPictures,
    testing::Combine(testing::Values(five(), six(), thirteen(), modern()),
                     testing::Values(pictures::OutputFormat::Jpeg, pictures::OutputFormat::Webp)),
    [](const testing::TestParamInfo<std::tuple<GoldenCase, pictures::OutputFormat>> &param) {
        const bool jpeg = std::get<1>(param.param) == pictures::OutputFormat::Jpeg;
        return std::string(std::get<0>(param.param).name) + (jpeg ? "Jpeg" : "Webp");
    });

} // namespace
