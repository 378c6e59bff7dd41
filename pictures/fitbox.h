// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace pictures {

// The largest size with the picture's own proportions that fits inside `box`, at least one
// pixel a side. A picture that already fits keeps its own size: one who asks for proportions
// kept wants the picture as it is, and enlarging a small picture only blurs it.
// Pure function.
QSize fitInside(QSize picture, QSize box);

// The size one output of a picture is scaled to: the box itself when proportions are not
// kept (stretched, as galleries always were), otherwise the picture fitted inside it.
inline QSize outputSize(QSize picture, QSize box, bool keepProportions)
{
    return keepProportions ? fitInside(picture, box) : box;
}

} // namespace pictures
