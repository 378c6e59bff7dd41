// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"

#include <QString>

namespace gallery {

// Every option of `table` that shapes the pictures' bytes, as one text such as
// "thumbnail 100x75, preview 640x480, proportions kept, JPEG quality 85". The gallery's
// record keeps it beside each picture, and a rebuild remakes a picture whose text differs,
// so it is derived from the table and never listed by hand.
QString pictureShape(const GalleryOptions &options, const OptionTable &table = galleryOptionTable());

} // namespace gallery
