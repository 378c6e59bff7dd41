// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowplacement.h"

#include <QStringList>

#include <algorithm>

namespace app {

namespace {

// `start` kept inside `inside`; the near edge wins when it cannot be kept inside at both.
int keepInside(int start, int insideStart, int insideLength, int length)
{
    // min pulls the far edge inside, and max then pushes the start back to the near edge. With
    // inside 0 to 1000 and start 800, a length of 300 gives min(800,700)=700, then 700. A length
    // of 1200 gives -200, then 0.
    return std::max(std::min(start, insideStart + insideLength - length), insideStart);
}

// The start of a span of `length` centred in `whole`, then kept inside `inside`.
int place(int wholeStart, int wholeLength, int insideStart, int insideLength, int length)
{
    // For example, a screen at 0 with width 1920 and a length of 800 gives a start of
    // 0+(1920-800)/2 = 560, before keepInside.
    return keepInside(wholeStart + (wholeLength - length) / 2, insideStart, insideLength, length);
}

} // namespace

QRect placeFrame(const QRect &screen, const QRect &available, const QSize &frame,
                 const QSize &minimum)
{
    // expandedTo comes last, so the minimum beats the available size; a frame larger than the area
    // then keeps its top left corner inside.
    const QSize size = frame.boundedTo(available.size()).expandedTo(minimum);
    return QRect(place(screen.x(), screen.width(), available.x(), available.width(), size.width()),
                 place(screen.y(), screen.height(), available.y(), available.height(),
                       size.height()),
                 size.width(), size.height());
}

QRect restoreFrame(const QRect &available, const QRect &frame, const QSize &minimum)
{
    // The stored position is kept and only clamped; there is no centring here.
    const QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
    return QRect(keepInside(frame.x(), available.x(), available.width(), size.width()),
                 keepInside(frame.y(), available.y(), available.height(), size.height()),
                 size.width(), size.height());
}

QString placementText(const QRect &placement)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(placement.x())
        .arg(placement.y())
        .arg(placement.width())
        .arg(placement.height());
}

std::optional<QRect> placementFromText(const QString &text)
{
    // Splits on single spaces, so "10 20 800 600" gives four numbers, while a doubled space makes
    // an empty part that fails toInt.
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    // Only the size must be positive; x and y may be negative, as on a screen to the left of or
    // above the main one.
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace app
