// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagecontext.h"

#include <QStringList>

namespace gallery {

// The classic page of one image, rendered from its context (pagecontext.h): navigation
// links, the strip of five thumbnails, its heading, preview and caption.
QStringList photoPageLines(const PhotoPageContext &page);

// Writes those lines to page.path, which appears only once the whole page is written.
// Throws platform::Failure when the file cannot be written.
void writePhotoPage(const PhotoPageContext &page);

} // namespace gallery
