// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitbox.h"

#include <algorithm>

namespace pictures {

QSize fitInside(QSize picture, QSize box)
{
    if (picture.isEmpty() || box.isEmpty())
        return box;
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    // Compared in 64 bits: both products reach 16384 * 50 million.
    const qint64 pw = picture.width(), ph = picture.height();
    const qint64 bw = box.width(), bh = box.height();
    if (pw * bh >= ph * bw) {
        // As wide as the box; the height rounded half up.
        const qint64 h = (ph * bw * 2 + pw) / (pw * 2);
        return {int(bw), int(std::max<qint64>(1, h))};
    }
    const qint64 w = (pw * bh * 2 + ph) / (ph * 2);
    return {int(std::max<qint64>(1, w)), int(bh)};
}

} // namespace pictures
