// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/photometadata.h"

#include "pictures/metadatatext.h"

#include "platform/errorsink.h"
#include "platform/picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <mutex>
#include <optional>

// exiv2 0.27 hands its images out in std::auto_ptr, which C++20 calls deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace pictures {

namespace {

// A photo larger than this is not a picture that could be loaded (the largest file any
// decoder accepts); its metadata is not worth reading either.
constexpr qint64 kMaxPhotoBytes = 1LL << 30;
// A sidecar is a few kilobytes of XML; one of megabytes is not one.
constexpr qint64 kMaxSidecarBytes = 4LL << 20;

// The XMP toolkit's one-time setup is not thread-safe, and its parser shares state between
// calls: exiv2 asks for a lock around both. Its log goes nowhere: a damaged photo is common
// and the caller gets empty fields for it.
std::mutex s_xmpMutex;

void lockXmp(void *, bool lock)
{
    if (lock)
        s_xmpMutex.lock();
    else
        s_xmpMutex.unlock();
}

void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(lockXmp, nullptr);
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);
#endif
    });
}

// The XMP toolkit reads XML with expat, which expands the entities a DOCTYPE declares. No
// photo tool writes one, so a packet that declares any is refused whole before it is parsed.
bool declaresEntities(QByteArrayView packet)
{
    return packet.contains("<!DOCTYPE") || packet.contains("<!ENTITY");
}

// The data of a parsed XMP packet, or none when it cannot be used.
std::optional<Exiv2::XmpData> parsedXmp(const QByteArray &packet)
{
    if (packet.isEmpty() || declaresEntities(packet))
        return std::nullopt;
    Exiv2::XmpData data;
    if (Exiv2::XmpParser::decode(data, packet.toStdString()) != 0)
        return std::nullopt;
    return data;
}

// A language alternative's x-default, else its first language; a plain text as it is.
QString xmpText(const Exiv2::XmpData &xmp, const char *key)
{
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    if (it == xmp.end())
        return {};
    if (const auto *alt = dynamic_cast<const Exiv2::LangAltValue *>(&it->value())) {
        if (alt->value_.empty())
            return {};
        const auto preferred = alt->value_.find("x-default");
        const std::string &text = preferred != alt->value_.end() ? preferred->second
                                                                : alt->value_.begin()->second;
        return utf8MetadataText(QByteArrayView(text.data(), qsizetype(text.size())));
    }
    const std::string text = it->value().toString();
    return utf8MetadataText(QByteArrayView(text.data(), qsizetype(text.size())));
}

QString xmpRaw(const Exiv2::XmpData &xmp, const char *key)
{
    const auto it = xmp.findKey(Exiv2::XmpKey(key));
    return it == xmp.end() ? QString() : QString::fromStdString(it->value().toString()).trimmed();
}

QByteArray rawBytes(const Exiv2::Value &value)
{
    QByteArray bytes(qsizetype(value.size()), Qt::Uninitialized);
    if (!bytes.isEmpty())
        value.copy(reinterpret_cast<Exiv2::byte *>(bytes.data()), Exiv2::littleEndian);
    return bytes;
}

const Exiv2::Exifdatum *exifField(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    return it == exif.end() || it->count() == 0 ? nullptr : &*it;
}

QString iptcText(const Exiv2::IptcData &iptc, const char *key, bool utf8)
{
    const auto it = iptc.findKey(Exiv2::IptcKey(key));
    if (it == iptc.end())
        return {};
    const QByteArray bytes = rawBytes(it->value());
    return utf8 ? utf8MetadataText(bytes) : undeclaredMetadataText(bytes);
}

// IPTC's 1:90 record names the character set with an ISO 2022 escape; ESC % G is UTF-8.
bool iptcIsUtf8(const Exiv2::IptcData &iptc)
{
    const auto it = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
    return it != iptc.end() && rawBytes(it->value()) == QByteArray("\x1b%G");
}

QString exifAscii(const Exiv2::ExifData &exif, const char *key)
{
    const Exiv2::Exifdatum *field = exifField(exif, key);
    return field ? undeclaredMetadataText(rawBytes(field->value())) : QString();
}

QString exifUcs2(const Exiv2::ExifData &exif, const char *key)
{
    const Exiv2::Exifdatum *field = exifField(exif, key);
    return field ? ucs2MetadataText(rawBytes(field->value())) : QString();
}

QString exifUserComment(const Exiv2::ExifData &exif, Exiv2::ByteOrder order)
{
    const Exiv2::Exifdatum *field = exifField(exif, "Exif.Photo.UserComment");
    if (!field)
        return {};
    // CommentValue keeps the bytes as stored; copy() would turn UCS-2 around on its own.
    if (const auto *comment = dynamic_cast<const Exiv2::CommentValue *>(&field->value())) {
        const std::string &raw = comment->value_;
        return userCommentText(QByteArrayView(raw.data(), qsizetype(raw.size())),
                               order == Exiv2::bigEndian);
    }
    return userCommentText(rawBytes(field->value()), order == Exiv2::bigEndian);
}

// The first of `candidates` that says something.
QString firstWords(std::initializer_list<QString> candidates)
{
    for (const QString &text : candidates) {
        if (!isCameraPlaceholder(text))
            return text;
    }
    return {};
}

// "2024:06:01 08:40:12" (Exif) with "+02:00" (OffsetTimeOriginal) when there is one.
QDateTime exifTime(const QString &stamp, const QString &offset)
{
    QDateTime time = QDateTime::fromString(stamp.left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!time.isValid())
        return {};
    static const QRegularExpression offsetPattern(QStringLiteral("^([+-])(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = offsetPattern.match(offset);
    if (m.hasMatch()) {
        const int seconds = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
        time.setTimeZone(QTimeZone(m.captured(1) == u'-' ? -seconds : seconds));
    }
    return time;
}

// XMP dates are ISO 8601, with or without seconds or a zone.
QDateTime xmpTime(const QString &stamp)
{
    if (stamp.isEmpty())
        return {};
    QDateTime time = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(stamp, Qt::ISODate);
    return time;
}

double rationalValue(const Exiv2::Exifdatum *field)
{
    if (!field)
        return 0;
    const Exiv2::Rational r = field->value().toRational(0);
    return r.second == 0 ? 0 : double(r.first) / double(r.second);
}

QString number(double value)
{
    return QString::number(std::round(value * 10) / 10, 'g', 6);
}

QString cameraName(const Exiv2::ExifData &exif)
{
    const QString make = exifAscii(exif, "Exif.Image.Make").simplified();
    const QString model = exifAscii(exif, "Exif.Image.Model").simplified();
    if (make.isEmpty() || model.startsWith(make, Qt::CaseInsensitive))
        return model;
    // "NIKON CORPORATION" with "NIKON D750" is a NIKON D750.
    const QString brand = make.section(u' ', 0, 0);
    if (model.isEmpty())
        return make;
    if (model.startsWith(brand + u' ', Qt::CaseInsensitive))
        return model;
    return make + u' ' + model;
}

void readCameraDetails(const Exiv2::ExifData &exif, PhotoMetadata &out)
{
    out.camera = cameraName(exif);
    out.lens = exifAscii(exif, "Exif.Photo.LensModel").simplified();
    if (const double focal = rationalValue(exifField(exif, "Exif.Photo.FocalLength")); focal > 0)
        out.focalLength = number(focal) + QStringLiteral(" mm");
    if (const double t = rationalValue(exifField(exif, "Exif.Photo.ExposureTime")); t > 0) {
        out.exposureTime = t < 0.5 ? QStringLiteral("1/%1 s").arg(std::lround(1 / t))
                                   : number(t) + QStringLiteral(" s");
    }
    if (const double f = rationalValue(exifField(exif, "Exif.Photo.FNumber")); f > 0)
        out.aperture = QStringLiteral("f/") + number(f);
    if (const Exiv2::Exifdatum *iso = exifField(exif, "Exif.Photo.ISOSpeedRatings")) {
        if (const long value = iso->value().toLong(0); value > 0)
            out.iso = QStringLiteral("ISO %1").arg(value);
    }
}

// The sidecar a photo manager wrote beside the photo, read only when it is a regular file
// of sidecar size: never through a symbolic link, never from a FIFO or a device.
std::optional<Exiv2::XmpData> sidecarXmp(const QString &photoPath)
{
    const QFileInfo photo(photoPath);
    const QString dir = photo.path() + u'/';
    const QString candidates[] = {
        photoPath + QStringLiteral(".xmp"),
        photoPath + QStringLiteral(".XMP"),
        dir + photo.completeBaseName() + QStringLiteral(".xmp"),
        dir + photo.completeBaseName() + QStringLiteral(".XMP"),
    };
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isSymLink() || !info.exists())
            continue;
        try {
            const platform::PictureFile file(candidate);
            if (file.size() > kMaxSidecarBytes)
                continue;
            if (auto data = parsedXmp(file.readAll(kMaxSidecarBytes)))
                return data;
        } catch (const platform::Failure &) {
        }
    }
    return std::nullopt;
}

struct EmbeddedMetadata
{
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    Exiv2::ByteOrder order = Exiv2::littleEndian;
};

// The one place exiv2 reads a photo; anything it throws means the photo says nothing.
std::optional<EmbeddedMetadata> embeddedMetadata(const QString &path)
{
    try {
        {
            const platform::PictureFile file(path);
            if (file.size() > kMaxPhotoBytes)
                return std::nullopt;
        }
        // FileIo directly: ImageFactory::open(path) would read a URL-like name over the network.
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(QFile::encodeName(path).toStdString()));
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(io);
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
        EmbeddedMetadata out;
        out.exif = image->exifData();
        out.iptc = image->iptcData();
        out.order = image->byteOrder();
        const std::string &packet = image->xmpPacket();
        if (!declaresEntities(QByteArrayView(packet.data(), qsizetype(packet.size()))))
            out.xmp = image->xmpData();
        return out;
    } catch (const std::exception &) {
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

PhotoMetadata readPhotoMetadata(const QString &path)
{
    prepareExiv2();
    PhotoMetadata out;
    const std::optional<Exiv2::XmpData> sidecar = sidecarXmp(path);
    const std::optional<EmbeddedMetadata> embedded = embeddedMetadata(path);
    const Exiv2::XmpData none;
    const Exiv2::XmpData &side = sidecar ? *sidecar : none;
    const EmbeddedMetadata noEmbedded;
    const EmbeddedMetadata &in = embedded ? *embedded : noEmbedded;

    out.title = firstWords({xmpText(side, "Xmp.dc.title"), xmpText(in.xmp, "Xmp.dc.title"),
                            iptcText(in.iptc, "Iptc.Application2.ObjectName", iptcIsUtf8(in.iptc)),
                            exifUcs2(in.exif, "Exif.Image.XPTitle")});
    out.caption = firstWords(
        {xmpText(side, "Xmp.dc.description"), xmpText(in.xmp, "Xmp.dc.description"),
         iptcText(in.iptc, "Iptc.Application2.Caption", iptcIsUtf8(in.iptc)),
         exifAscii(in.exif, "Exif.Image.ImageDescription"),
         exifUcs2(in.exif, "Exif.Image.XPComment"), exifUserComment(in.exif, in.order)});

    // A sidecar's time wins like its words: the photo manager may have corrected the camera's.
    out.taken = xmpTime(xmpRaw(side, "Xmp.exif.DateTimeOriginal"));
    if (!out.taken.isValid())
        out.taken = xmpTime(xmpRaw(side, "Xmp.xmp.CreateDate"));
    if (!out.taken.isValid()) {
        const Exiv2::Exifdatum *stamp = exifField(in.exif, "Exif.Photo.DateTimeOriginal");
        const Exiv2::Exifdatum *offset = exifField(in.exif, "Exif.Photo.OffsetTimeOriginal");
        if (stamp)
            out.taken = exifTime(QString::fromStdString(stamp->toString()),
                                 offset ? QString::fromStdString(offset->toString()).trimmed() : QString());
    }
    if (!out.taken.isValid())
        out.taken = xmpTime(xmpRaw(in.xmp, "Xmp.exif.DateTimeOriginal"));
    if (!out.taken.isValid())
        out.taken = xmpTime(xmpRaw(in.xmp, "Xmp.xmp.CreateDate"));
    if (!out.taken.isValid()) {
        const QFileInfo file(path);
        if (file.exists()) {
            out.taken = file.lastModified();
            out.takenFromFile = out.taken.isValid();
        }
    }
    readCameraDetails(in.exif, out);
    return out;
}

} // namespace pictures

#pragma GCC diagnostic pop
