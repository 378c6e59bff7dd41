// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-metafile: reads a WMF or EMF file on standard input and writes it, drawn at its own
// size on white, as a binary PPM on standard output. The gallery build runs it as a child
// process with a time and memory limit, so a hostile metafile can crash only this process.
// Usage: albrivo-metafile MAX_SIDE MAX_PIXELS   (exit status 0 on success, message on stderr)
#include "metafiletosvg.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const char *why)
{
    std::fputs(why, stderr);
    std::fputc('\n', stderr);
    return 1;
}

QByteArray readInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

bool writePpm(const QImage &rgb)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return false;
    out.write(QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1());
    for (int y = 0; y < rgb.height(); ++y)
        out.write(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return out.flush();
}

// Standard error carries one thing: what went wrong with the picture, which the build quotes
// in its report. Qt's own notes about the environment (a missing runtime folder, fonts)
// would be quoted instead, so they are dropped.
void dropQtMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(dropQtMessages);
    // Fonts and painting need a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return fail("usage: albrivo-metafile MAX_SIDE MAX_PIXELS");
    const qint64 maxSide = QByteArray(argv[1]).toLongLong();
    const qint64 maxPixels = QByteArray(argv[2]).toLongLong();

    const QByteArray input = readInput();
    const bool emf = input.size() >= 44 && input.mid(40, 4) == " EMF";
    const pictures::metafile::SvgPicture picture = emf ? pictures::metafile::emfToSvg(input)
                                                      : pictures::metafile::wmfToSvg(input);
    QSvgRenderer renderer(picture.svg);
    if (picture.svg.isEmpty() || !renderer.isValid())
        return fail("the metafile is damaged or uses records that cannot be read");
    const QSize size = picture.size;
    if (size.isEmpty() || size.width() > maxSide || size.height() > maxSide
        || qint64(size.width()) * size.height() > maxPixels)
        return fail("the metafile has no usable size or is too large");

    QImage canvas(size, QImage::Format_RGB888);
    if (canvas.isNull())
        return fail("there is not enough memory to draw the metafile");
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return writePpm(canvas) ? 0 : fail("the drawn metafile cannot be passed on");
}
