// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/picturewriter.h"

namespace gallery {

// The picture output on Qt's own image readers: the format is taken from the file's
// content, not its extension; the picture is stretched to exactly the requested size
// (aspect ratio ignored), transparent areas become white, and each bitmap is a 24-bit
// BMP written under a temporary name in the same folder and renamed into place.
//
// Thread-safe: keeps no state between calls.
class QtPictureWriter : public PictureWriter
{
public:
    // Raises Qt's limit on the memory a single decoded picture may take, so that large
    // camera pictures load.
    explicit QtPictureWriter(int allocationLimitMegabytes = 1024);

    void write(const PictureJob &job) override;
};

} // namespace gallery
