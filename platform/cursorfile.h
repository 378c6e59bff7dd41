// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace platform {

// A pointer picture read from a Windows cursor (.cur) or icon file.
struct CursorPicture
{
    QImage image;
    QPoint hotSpot; // from the cursor file's directory entry; (0, 0) for an icon
};

// Reads the first picture of a cursor or icon file. Empty when the file is missing or is not
// a cursor picture. Qt's icon reader decodes the picture but drops the hot spot, which the
// directory entry of a .cur file keeps where an icon has its planes and bit count.
std::optional<CursorPicture> readCursorFile(const QString &path);

} // namespace platform
