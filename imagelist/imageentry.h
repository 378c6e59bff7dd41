// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace imagelist {

// One row of the image list. All three fields are free text; the path is kept exactly
// as it was added (never normalised, never tested for existence).
struct ImageEntry
{
    QString path;
    QString title;
    QString caption;

    friend bool operator==(const ImageEntry &, const ImageEntry &) = default;
};

} // namespace imagelist
