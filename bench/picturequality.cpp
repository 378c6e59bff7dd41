// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-picture-quality: how close the bitmaps of a build are to what an ideal scaler would
// make. For every JPEG of IN it decodes the whole picture at full size (turned upright), shrinks
// it to the thumbnail and the preview box with exact area averaging in double precision, and
// prints the PSNR of OUT/NAME_small.bmp and OUT/NAME.bmp against those references, then the
// median and the minimum over the folder. The reference shares nothing with the production
// scaler, so a faster scaler or a cheaper decode scale shows up here as lost decibels.
// Usage: albrivo-picture-quality [--preview WxH] [--thumb WxH] [--quiet] IN OUT
#include "pictures/bgrimage.h"
#include "pictures/jpegdecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturelimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Plane // a picture in doubles, rows top-down, blue green red
{
    int width = 0;
    int height = 0;
    std::vector<double> v;
    double *row(int y) { return v.data() + size_t(y) * size_t(width) * 3; }
    const double *row(int y) const { return v.data() + size_t(y) * size_t(width) * 3; }
};

// Weights of source positions [from, from + n) for every target position: exact coverage of
// the target pixel's span when shrinking; the two neighbours of the pixel centre when growing.
struct AxisWeights
{
    std::vector<int> from;
    std::vector<std::vector<double>> w;
};

AxisWeights axisWeights(int source, int target)
{
    AxisWeights a;
    const double scale = double(source) / target;
    for (int i = 0; i < target; ++i) {
        std::vector<double> w;
        if (target <= source) {
            const double lo = i * scale;
            const double hi = (i + 1) * scale;
            const int first = int(std::floor(lo));
            for (int j = first; j < source && j < hi; ++j)
                w.push_back((std::min(hi, j + 1.0) - std::max(lo, double(j))) / scale);
            a.from.push_back(first);
        } else {
            const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, source - 1.0);
            const int first = std::min(int(c), source - 1);
            const double f = c - first;
            w.push_back(1.0 - f);
            if (first + 1 < source)
                w.push_back(f);
            a.from.push_back(first);
        }
        a.w.push_back(std::move(w));
    }
    return a;
}

Plane reference(const pictures::BgrImage &picture, int width, int height)
{
    const AxisWeights across = axisWeights(picture.width(), width);
    const AxisWeights down = axisWeights(picture.height(), height);
    // Rows first (each source row once), then columns over the narrow result.
    Plane narrow{width, picture.height(), {}};
    narrow.v.assign(size_t(width) * size_t(picture.height()) * 3, 0.0);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *in = picture.row(y);
        double *out = narrow.row(y);
        for (int x = 0; x < width; ++x) {
            for (size_t k = 0; k < across.w[size_t(x)].size(); ++k) {
                const uchar *p = in + size_t(across.from[size_t(x)] + int(k)) * 3;
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] += across.w[size_t(x)][k] * p[c];
            }
        }
    }
    Plane out{width, height, {}};
    out.v.assign(size_t(width) * size_t(height) * 3, 0.0);
    for (int y = 0; y < height; ++y) {
        double *o = out.row(y);
        for (size_t k = 0; k < down.w[size_t(y)].size(); ++k) {
            const double *in = narrow.row(down.from[size_t(y)] + int(k));
            const double w = down.w[size_t(y)][k];
            for (size_t i = 0; i < size_t(width) * 3; ++i)
                o[i] += w * in[i];
        }
    }
    return out;
}

// PSNR in dB of a 24-bit bottom-up bitmap file against the reference; -1 when the file is
// missing or not the reference's size; 99 for identical pixels.
double psnr(const QString &bitmapPath, const Plane &ref)
{
    QFile f(bitmapPath);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    const auto le = [&](int at) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | uchar(bytes[at + i]);
        return v;
    };
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return -1;
    const int w = int(le(18));
    const int h = int(le(22));
    const int offset = int(le(10));
    const qsizetype stride = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    if (w != ref.width || h != ref.height || bytes.size() < offset + stride * h)
        return -1;
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + offset
                       + (h - 1 - y) * stride;
        const double *r = ref.row(y);
        for (int i = 0; i < w * 3; ++i) {
            const double d = p[i] - std::clamp(r[i], 0.0, 255.0);
            sum += d * d;
        }
    }
    const double mse = sum / (double(w) * h * 3);
    return mse <= 0 ? 99.0 : std::min(99.0, 10 * std::log10(255.0 * 255.0 / mse));
}

QSize parseSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

void summary(const char *what, std::vector<std::pair<double, QString>> values)
{
    if (values.empty()) {
        std::printf("%-11s no files\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2].first
                                : (values[n / 2 - 1].first + values[n / 2].first) / 2;
    std::printf("%-11s median %.4f dB, minimum %.4f dB (%s), %zu files\n", what, median,
                values.front().first, qPrintable(values.front().second), n);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QSize thumb(100, 75);
    QSize preview(640, 480);
    bool quiet = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--quiet"))
            quiet = true;
        else if (option == QLatin1String("--preview") && !args.isEmpty())
            preview = parseSize(args.takeFirst());
        else if (option == QLatin1String("--thumb") && !args.isEmpty())
            thumb = parseSize(args.takeFirst());
    }
    if (args.size() != 2 || thumb.isEmpty() || preview.isEmpty()) {
        std::fputs("usage: albrivo-picture-quality [--preview WxH] [--thumb WxH] [--quiet] IN OUT\n",
                   stderr);
        return 2;
    }
    const QDir in(args[0]);
    const QDir out(args[1]);
    const QStringList names = in.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                           QDir::Files, QDir::Name | QDir::IgnoreCase);
    std::vector<std::pair<double, QString>> thumbs;
    std::vector<std::pair<double, QString>> previews;
    int failures = 0;
    for (const QString &name : names) {
        const QString base = QFileInfo(name).completeBaseName();
        QFile source(in.filePath(name));
        if (!source.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot be opened\n", qPrintable(name));
            ++failures;
            continue;
        }
        pictures::BgrImage full;
        try {
            const pictures::PictureDeadline deadline(std::chrono::hours(1));
            full = pictures::decodeJpeg(source, QSize(), pictures::PictureLimits(), deadline,
                                        [](qint64) {})
                       .pixels;
        } catch (const platform::Failure &f) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), f.what());
            ++failures;
            continue;
        }
        const double t = psnr(out.filePath(base + QLatin1String("_small.bmp")),
                              reference(full, thumb.width(), thumb.height()));
        const double p = psnr(out.filePath(base + QLatin1String(".bmp")),
                              reference(full, preview.width(), preview.height()));
        if (t < 0 || p < 0) {
            std::fprintf(stderr, "%s: an output bitmap is missing or has the wrong size\n",
                         qPrintable(name));
            ++failures;
            continue;
        }
        if (!quiet)
            std::printf("%-40s thumbnail %8.4f dB  preview %8.4f dB\n", qPrintable(name), t, p);
        thumbs.emplace_back(t, name);
        previews.emplace_back(p, name);
    }
    summary("thumbnails", thumbs);
    summary("previews", previews);
    return failures == 0 ? 0 : 1;
}
