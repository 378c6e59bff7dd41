// SPDX-License-Identifier: GPL-3.0-or-later
#include "metafiledecoder.h"

#include "bgrimage.h"
#include "picturedeadline.h"
#include "picturelimits.h"

#include "platform/childmemorylimit.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <chrono>
#include <cctype>

namespace pictures {

namespace {

// Parses the "P6\nW H\n255\n" header the converter writes; returns the offset of the pixels.
qsizetype ppmHeader(const QByteArray &ppm, int &width, int &height)
{
    // Reads width, height and the maximum value in that order, starting after "P6". Each field
    // skips whitespace and then takes at most 9 digits, so toInt() cannot overflow. For "P6\n3
    // 2\n255\n" this gives 3 by 2, and `at` stops on the newline after 255, so the pixels start
    // one byte later.
    int fields[3] = {};
    qsizetype at = 2;
    if (!ppm.startsWith("P6"))
        return -1;
    for (int &field : fields) {
        while (at < ppm.size() && std::isspace(uchar(ppm[at])))
            ++at;
        qsizetype end = at;
        while (end < ppm.size() && std::isdigit(uchar(ppm[end])) && end - at < 9)
            ++end;
        if (end == at)
            return -1;
        field = ppm.mid(at, end - at).toInt();
        at = end;
    }
    width = fields[0];
    height = fields[1];
    return fields[2] == 255 && at < ppm.size() ? at + 1 : -1;
}

BgrImage fromPpm(const QByteArray &ppm, const PictureLimits &limits)
{
    int width = 0;
    int height = 0;
    const qsizetype pixels = ppmHeader(ppm, width, height);
    if (pixels < 0)
        throw platform::Failure(QStringLiteral("the metafile converter returned no picture"));
    // Checked before the size is multiplied, so the byte count below stays within the limits.
    checkPictureSize(width, height, limits);
    // Bytes beyond width × height × 3 are ignored.
    if (ppm.size() - pixels < qsizetype(width) * height * 3)
        throw platform::Failure(QStringLiteral("the metafile converter returned an incomplete picture"));
    BgrImage out(width, height);
    const auto *in = reinterpret_cast<const uchar *>(ppm.constData() + pixels);
    for (int y = 0; y < height; ++y) {
        uchar *o = out.row(y);
        for (int x = 0; x < width; ++x, in += 3, o += 3) {
            // PPM stores red, green, blue; the image rows are blue, green, red.
            o[0] = in[2];
            o[1] = in[1];
            o[2] = in[0];
        }
    }
    return out;
}

QString childFailure(QProcess &child)
{
    // Read before the exit status is checked; a crash replaces whatever was said, and silence gets
    // a general message.
    const QString said = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    if (child.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("the metafile crashed the converter");
    return said.isEmpty() ? QStringLiteral("the metafile cannot be read") : said;
}

} // namespace

QString converterBesideProgram()
{
    if (!QCoreApplication::instance())
        return {};
    return QDir(platform::programFolder()).filePath(QStringLiteral("albrivo-metafile"));
}

BgrImage decodeMetafile(const QByteArray &content, const MetafileConverter &converter,
                        const PictureLimits &limits, const PictureDeadline &deadline)
{
    QProcess child;
    // Set before start(), so the limit applies to the new process.
    platform::limitChildMemory(child, converter.memoryLimitBytes);
    child.start(converter.program,
                {QString::number(limits.maxSide), QString::number(limits.maxPixels)});
    if (!child.waitForStarted(10'000))
        throw platform::Failure(QStringLiteral("the metafile converter \"%1\" cannot be started")
                                    .arg(converter.program));
    child.write(content);
    // Closing standard input gives the converter the end of its input.
    child.closeWriteChannel();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remaining());
    // At least 1 ms, so a deadline already passed still waits briefly instead of passing zero or a
    // negative time.
    if (!child.waitForFinished(int(std::max<qint64>(1, left.count())))) {
        child.kill();
        // After the kill, waits for the process to end before the failure is thrown.
        child.waitForFinished(5'000);
        throw platform::Failure(deadline.overrunText());
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw platform::Failure(childFailure(child));
    return fromPpm(child.readAllStandardOutput(), limits);
}

} // namespace pictures
