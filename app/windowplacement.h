// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace app {

// Where a window's outer frame opens: centred on the whole screen, then pulled inside the
// screen's available area (the part no panel or task bar covers), and cut down to that area
// when it is larger, but never below the window's own minimum. A window that still cannot
// fit keeps its top left corner, and so its title bar, in the available area. Sizes are in
// the screen's device-independent pixels, so a scaled screen (1280x800 at 200% offers
// 640x400) needs nothing special. Pure function.
QRect placeFrame(const QRect &screen, const QRect &available, const QSize &frame,
                 const QSize &minimum);

// Where a window whose frame was last at `frame` opens again: at the same place and size,
// cut down to the available area and pulled inside it (never below the minimum), so a
// screen that has since shrunk or gone never hides it. Pure function.
QRect restoreFrame(const QRect &available, const QRect &frame, const QSize &minimum);

// A window's place as stored: "x y width height" in decimal, the position of its frame
// and the size inside it. Reading gives nullopt for anything else, or a size that is not
// positive.
QString placementText(const QRect &placement);
std::optional<QRect> placementFromText(const QString &text);

} // namespace app
