// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/fitteddecode.h"
#include "pictures/pictureprocess.h"
#include "pictures/scaledpicturewriter.h"
#include "picturesamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <sys/stat.h>

using samples::JpegKind;

namespace {

// The program makes the process-wide picture settings in main(); the picture tests run under
// the same ones, so a large picture meets the limits it would meet there.
class PictureProcess : public ::testing::Environment
{
public:
    // Runs once, before any test in this binary.
    void SetUp() override { pictures::preparePictureProcess(); }
};

// Registered during static initialization; gtest takes ownership of the environment object.
[[maybe_unused]] const ::testing::Environment *const kPictureProcess
    = ::testing::AddGlobalTestEnvironment(new PictureProcess);

// Patches the size in the first SOF segment of a JPEG.
QByteArray claimingJpeg(int width, int height)
{
    // A 16 by 16 baseline JPEG whose SOF0 segment is found by its FF C0 marker.
    QByteArray bytes = samples::jpeg(samples::halves(16, 16), JpegKind::Baseline);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // In SOF0 the marker is followed by a two-byte length and a one-byte precision, then
    // big-endian height at +5 and width at +7: 65000 is 0xFDE8, written as FD E8.
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

QByteArray garbled(QByteArray bytes)
{
    // Overwrites 64 bytes from the middle with 0x5A; the input must be at least 128 bytes long,
    // which the 320 by 240 photo it is given is.
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i)
        bytes[i] = char(0x5A);
    return bytes;
}

struct BadInput
{
    const char *what;
    // Makes the bad input in the folder and returns its path.
    std::function<QString(const QDir &)> make;
    // The default of twenty seconds is far above the five-second check in the tests, so a failure
    // in time must come from the decoder refusing the file, not from the budget running out.
    std::chrono::milliseconds budget{20'000};
    // Defaults to the converter the build configured; only the hanging case replaces it.
    QString converter = QStringLiteral(ALBRIVO_METAFILE_CONVERTER);
};

QString file(const QDir &dir, const char *name, const QByteArray &bytes)
{
    return samples::writeFile(dir.filePath(QString::fromLatin1(name)), bytes);
}

// Returns cases that each make their input fresh inside a given folder, so every iteration gets a
// new file; the lambdas capture the sample bytes by value.
std::vector<BadInput> badInputs()
{
    // 320 by 240, so the truncation, garbling and zero-budget cases work on a real, decodable
    // photo.
    const QByteArray photo = samples::jpeg(samples::halves(320, 240), JpegKind::Baseline);
    const QByteArray bitmap = samples::bmp(samples::BmpKind::Bits24, 64, 64);
    const QByteArray gif = samples::gif(samples::GifKind::Plain, 64, 64);
    return {
        {"truncated jpeg", [=](const QDir &d) { return file(d, "t.jpg", photo.left(photo.size() * 6 / 10)); }},
        {"corrupt jpeg", [=](const QDir &d) { return file(d, "c.jpg", garbled(photo)); }},
        {"many-scan jpeg", [](const QDir &d) {
             return file(d, "s.jpg", samples::jpeg(samples::halves(64, 64), JpegKind::ManyScans));
         }},
        {"65000 x 65000 jpeg", [](const QDir &d) { return file(d, "h.jpg", claimingJpeg(65000, 65000)); }},
        {"65000 x 65000 bmp", [](const QDir &d) { return file(d, "h.bmp", samples::bmpClaiming(65000, 65000)); }},
        {"65000 x 65000 gif", [](const QDir &d) { return file(d, "h.gif", samples::gifClaiming(65000, 65000)); }},
        {"truncated bmp", [=](const QDir &d) { return file(d, "t.bmp", bitmap.left(bitmap.size() / 2)); }},
        {"truncated gif", [=](const QDir &d) { return file(d, "t.gif", gif.left(gif.size() / 2)); }},
        {"empty file", [](const QDir &d) { return file(d, "e.jpg", {}); }},
        {"text named .jpg", [](const QDir &d) { return file(d, "x.jpg", "just some words\n"); }},
        {"damaged metafile", [](const QDir &d) {
             return file(d, "d.wmf", samples::wmf(64, 48).left(40) + QByteArray(200, '\x7F'));
         }},
        {"missing file", [](const QDir &d) { return d.filePath(QStringLiteral("nothing.jpg")); }},
        {"folder named .jpg", [](const QDir &d) {
             d.mkdir(QStringLiteral("folder.jpg"));
             return d.filePath(QStringLiteral("folder.jpg"));
         }},
        {"dangling link", [](const QDir &d) {
             QFile::link(d.filePath(QStringLiteral("gone.jpg")), d.filePath(QStringLiteral("l.jpg")));
             return d.filePath(QStringLiteral("l.jpg"));
         }},
        {"fifo named .jpg", [](const QDir &d) {
             const QString path = d.filePath(QStringLiteral("f.jpg"));
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
             return path;
         }},
        {"over its time", [=](const QDir &d) { return file(d, "slow.jpg", photo); },
         std::chrono::milliseconds(0)},
        // A converter that never answers stands in for a metafile that hangs the library.
        {"hanging metafile converter", [](const QDir &d) { return file(d, "m.emf", samples::emf(8, 8)); },
         std::chrono::milliseconds(300), QStringLiteral("/bin/sleep")},
    };
}

// For every case this must hold: the writer throws a platform::Failure, it does so within five
// seconds, and it leaves the output folder empty.
TEST(BadInput, EachGivesOneFailureNamingTheFileAndNoBitmaps)
{
    // New temporary folders for each case, so leftovers of one cannot pass or fail another.
    for (const BadInput &bad : badInputs()) {
        QTemporaryDir in;
        QTemporaryDir out;
        pictures::ScaledPictureWriterOptions options;
        options.timeBudget = bad.budget;
        options.metafile.program = bad.converter;
        options.metafile.memoryLimitBytes = samples::kConverterMemoryLimit;
        pictures::ScaledPictureWriter writer(options);
        const QString path = bad.make(QDir(in.path()));
        const auto started = std::chrono::steady_clock::now();
        try {
            // The request carries the source path, two sizes and two output paths; reaching the
            // next line means the write succeeded, which is itself the failure.
            writer.write({path, QSize(100, 75), QSize(640, 480), out.filePath(QStringLiteral("p_small.bmp")),
                          out.filePath(QStringLiteral("p.bmp"))});
            ADD_FAILURE() << bad.what << ": no failure";
        } catch (const platform::Failure &f) {
            // The description must hold the path in native separators, as a user would see it.
            EXPECT_TRUE(f.description().contains(QDir::toNativeSeparators(path))) << bad.what << ": " << f.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << bad.what;
        // Hidden entries count too, so a half-written temporary file left behind also fails the
        // case.
        EXPECT_TRUE(QDir(out.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << bad.what;
    }
}

// The image list's small pictures go through the same decoders: a bad file is a failure in
// good time, never a crash or a hang of the worker.
TEST(BadInput, EachFailsTheListPictureInGoodTime)
{
    // The same cases, each as a single fit to 64 by 64 through the shared decode path, with no
    // output folder to check.
    for (const BadInput &bad : badInputs()) {
        QTemporaryDir in;
        pictures::FittedDecodeSettings settings;
        settings.timeBudget = bad.budget;
        settings.metafile.program = bad.converter;
        settings.metafile.memoryLimitBytes = samples::kConverterMemoryLimit;
        const QString path = bad.make(QDir(in.path()));
        const auto started = std::chrono::steady_clock::now();
        EXPECT_THROW(pictures::decodeToFit(path, QSize(64, 64), settings), platform::Failure)
            << bad.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << bad.what;
    }
}

TEST(BadInput, FiftyMegapixelPhotoStillLoads)
{
    // 8000 x 6000 is past Qt's default allocation limit for 32-bit pictures.
    QTemporaryDir dir;
    // 8000 by 6000 is 48 million pixels; at 4 bytes each, a 32-bit copy needs 192,000,000 bytes.
    QImage big(8000, 6000, QImage::Format_RGB888);
    big.fill(Qt::darkGreen);
    // Writes an empty file only to get its path back; save() below fills it.
    const QString path = samples::writeFile(dir.filePath(QStringLiteral("big.bmp")),
                                            QByteArray());
    ASSERT_TRUE(big.save(path, "BMP"));
    pictures::ScaledPictureWriterOptions options;
    options.timeBudget = std::chrono::minutes(5); // a sanitizer build is slow; size is the point
    pictures::ScaledPictureWriter writer(options);
    EXPECT_NO_THROW(writer.write({path, QSize(100, 75), QSize(640, 480), dir.filePath(QStringLiteral("s.bmp")),
                                  dir.filePath(QStringLiteral("p.bmp"))}));
    // Only the larger output is checked to exist, as proof that the full write ran to its end.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("p.bmp"))));
}

} // namespace
