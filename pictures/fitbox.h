// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace pictures {

// The largest size with the picture's own proportions that fits inside `box`, at least one
// pixel a side. With `enlarge` false a picture that already fits keeps its own size.
// Pure function.
QSize fitInside(QSize picture, QSize box, bool enlarge);

// The size one output of a picture is scaled to: the box itself when proportions are not
// kept (stretched, as galleries always were), otherwise the picture fitted inside it.
inline QSize outputSize(QSize picture, QSize box, bool keepProportions, bool enlarge)
{
    return keepProportions ? fitInside(picture, box, enlarge) : box;
}

} // namespace pictures
