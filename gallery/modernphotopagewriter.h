// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagecontext.h"

#include <QString>

namespace gallery {

// The modern page of one image, rendered from its context (pagecontext.h): Previous /
// Index / Next, the title, the preview and its caption, the strip of five thumbnails, and
// a few lines of script for the arrow keys that the page works without.
QString modernPhotoPage(const PhotoPageContext &page, const QString &language);

// Writes that page to page.path, whole or not at all. Throws platform::Failure.
void writeModernPhotoPage(const PhotoPageContext &page, const QString &language);

} // namespace gallery
