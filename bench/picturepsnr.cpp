// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-picture-psnr: how far the pictures of one folder are from those of another, as PSNR
// over the RGB channels. Pairs REFERENCE/NAME.bmp with OTHER/NAME.EXT for every bitmap of the
// reference folder; prints the mean over the files, the lowest file and the PSNR of all pixels
// together. Used by bench/web_pictures_bench.sh to judge JPEG, WebP and AVIF against the
// bitmaps; AVIF, which Qt does not read, is decoded with libheif.
// Usage: albrivo-picture-psnr REFERENCE OTHER EXT
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <libheif/heif.h>

#include <cmath>
#include <cstdio>

namespace {

// libheif's RGB conversion of the primary image; a null image when it cannot be read.
QImage readAvif(const QString &path)
{
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    heif_image *decoded = nullptr;
    QImage out;
    if (heif_context_read_from_file(context, QFile::encodeName(path).constData(), nullptr).code
            == heif_error_Ok
        && heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok
        && heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                             nullptr)
               .code
               == heif_error_Ok) {
        int stride = 0;
        const uint8_t *plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved,
                                                             &stride);
        out = QImage(plane, heif_image_get_width(decoded, heif_channel_interleaved),
                     heif_image_get_height(decoded, heif_channel_interleaved), stride,
                     QImage::Format_RGB888)
                  .copy();
    }
    heif_image_release(decoded);
    heif_image_handle_release(handle);
    heif_context_free(context);
    return out;
}

QImage read(const QString &path)
{
    return path.endsWith(QLatin1String(".avif")) ? readAvif(path) : QImage(path);
}

double psnr(double squaredError, double samples)
{
    return squaredError == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 * samples / squaredError);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fputs("usage: albrivo-picture-psnr REFERENCE OTHER EXT\n", stderr);
        return 2;
    }
    const QDir reference(args[0]);
    const QDir other(args[1]);
    double totalError = 0, totalSamples = 0, sumPsnr = 0, lowest = 1e9;
    QString lowestName;
    int files = 0;
    for (const QString &name : reference.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        const QImage a = QImage(reference.filePath(name)).convertToFormat(QImage::Format_RGB32);
        const QString otherName = QFileInfo(name).completeBaseName() + QLatin1Char('.') + args[2];
        const QImage b = read(other.filePath(otherName)).convertToFormat(QImage::Format_RGB32);
        if (a.isNull() || b.isNull() || a.size() != b.size()) {
            std::fprintf(stderr, "%s: missing or of another size\n", qPrintable(otherName));
            return 1;
        }
        double error = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const int dr = qRed(pa[x]) - qRed(pb[x]);
                const int dg = qGreen(pa[x]) - qGreen(pb[x]);
                const int db = qBlue(pa[x]) - qBlue(pb[x]);
                error += dr * dr + dg * dg + db * db;
            }
        }
        const double samples = 3.0 * a.width() * a.height();
        const double p = psnr(error, samples);
        sumPsnr += p;
        if (p < lowest) {
            lowest = p;
            lowestName = name;
        }
        totalError += error;
        totalSamples += samples;
        ++files;
    }
    if (files == 0) {
        std::fputs("no bitmaps in the reference folder\n", stderr);
        return 1;
    }
    std::printf("files %d  mean %.2f dB  lowest %.2f dB (%s)  all pixels %.2f dB\n", files,
                sumPsnr / files, lowest, qPrintable(lowestName), psnr(totalError, totalSamples));
    return 0;
}
