// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowplacement.h"

#include <algorithm>

namespace app {

namespace {

// The start of a span of `length` centred in `whole`, then kept inside `inside`; the near
// edge wins when it cannot be kept inside at both ends.
int place(int wholeStart, int wholeLength, int insideStart, int insideLength, int length)
{
    const int centred = wholeStart + (wholeLength - length) / 2;
    const int latest = insideStart + insideLength - length;
    return std::max(std::min(centred, latest), insideStart);
}

} // namespace

QRect placeFrame(const QRect &screen, const QRect &available, const QSize &frame,
                 const QSize &minimum)
{
    const QSize size = frame.boundedTo(available.size()).expandedTo(minimum);
    return QRect(place(screen.x(), screen.width(), available.x(), available.width(), size.width()),
                 place(screen.y(), screen.height(), available.y(), available.height(),
                       size.height()),
                 size.width(), size.height());
}

} // namespace app
