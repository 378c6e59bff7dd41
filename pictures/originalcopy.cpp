// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/originalcopy.h"

#include "pictures/fitteddecode.h"
#include "platform/disksync.h"
#include "platform/errorsink.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <exiv2/exiv2.hpp>

#include <array>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace pictures {

namespace {

// The formats whose metadata exiv2 0.27 rewrites in place. Its BMFF support (HEIF, AVIF) reads
// only, and GIF and BMP it cannot write at all.
constexpr std::array<const char *, 7> kRewritable{".jpg", ".jpeg", ".jpe", ".png",
                                                  ".webp", ".tif", ".tiff"};

QString lowerSuffix(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw platform::Failure(QLatin1String("Cannot copy the original photo \"") + path
                            + QLatin1String("\": ") + reason);
}

// Block by block, so a photo of any size costs the same memory.
void copyBytes(const QString &source, QFile &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail(source, in.errorString());
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            fail(source, in.errorString());
        if (read == 0)
            break;
        if (target.write(block.constData(), read) != read)
            fail(source, target.errorString());
    }
    if (!target.flush())
        fail(source, target.errorString());
}

// The one place exiv2 is called: its exceptions end here as the copy's failure.
void removeLocation(const QString &source, const QString &copy)
{
    // XMP's toolkit must be set up once before threads use it. exiv2's warnings about odd
    // tags it keeps would go to standard error; what matters comes back as an exception.
    static std::once_flag exiv2Ready;
    std::call_once(exiv2Ready, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
    try {
        const Exiv2::Image::AutoPtr image
            = Exiv2::ImageFactory::open(QFile::encodeName(copy).toStdString());
        image->readMetadata();
        Exiv2::ExifData &exif = image->exifData();
        for (auto it = exif.begin(); it != exif.end();) {
            if (it->groupName() == "GPSInfo" || it->key() == "Exif.Image.GPSTag")
                it = exif.erase(it);
            else
                ++it;
        }
        Exiv2::XmpData &xmp = image->xmpData();
        for (auto it = xmp.begin(); it != xmp.end();) {
            if (it->key().rfind("Xmp.exif.GPS", 0) == 0)
                it = xmp.erase(it);
            else
                ++it;
        }
        image->writeMetadata();
    } catch (const Exiv2::AnyError &error) {
        fail(source, QString::fromStdString(error.what()));
    } catch (const std::exception &error) {
        fail(source, QString::fromLocal8Bit(error.what()));
    }
}

// Upright, as the orientation tag that turned it goes with the rest of the metadata.
void writePixels(const QString &source, QFile &target)
{
    FittedDecodeSettings settings;
    settings.timeBudget = std::chrono::minutes(2); // a whole photo, not a thumbnail
    const QImage pixels = decodeToFit(source, QSize(settings.limits.maxSide,
                                                    settings.limits.maxSide), settings);
    QImageWriter writer(&target, "png");
    if (!writer.write(pixels))
        fail(source, writer.errorString());
    if (!target.flush())
        fail(source, target.errorString());
}

} // namespace

OriginalCopy originalCopyFor(const QString &sourcePath)
{
    const QString suffix = lowerSuffix(sourcePath);
    for (const char *rewritable : kRewritable) {
        if (suffix == QLatin1String(rewritable))
            return OriginalCopy::WithoutLocation;
    }
    return OriginalCopy::PixelsOnly;
}

QString originalExtension(const QString &sourcePath)
{
    return originalCopyFor(sourcePath) == OriginalCopy::WithoutLocation ? lowerSuffix(sourcePath)
                                                                       : QStringLiteral(".png");
}

void copyOriginal(const QString &source, const QString &target)
{
    // Hidden and beside the target, so the rename stays on one disk.
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QLatin1String("/.original-XXXXXX"));
    if (!temporary.open())
        fail(source, temporary.errorString());
    // Readable by a web server, as a page is; the temporary file starts private.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (originalCopyFor(source) == OriginalCopy::WithoutLocation) {
        copyBytes(source, temporary);
        temporary.close();
        removeLocation(source, temporary.fileName());
    } else {
        writePixels(source, temporary);
        temporary.close();
    }
    if (!platform::syncFileToDisk(temporary.fileName()))
        fail(source, QStringLiteral("the copy could not be written to the disk"));
    // A link in the target's place is replaced, never written through.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error)
        fail(source, QString::fromLocal8Bit(error.message()));
    temporary.setAutoRemove(false);
}

} // namespace pictures
