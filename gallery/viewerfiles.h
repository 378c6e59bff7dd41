// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagecontext.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace gallery {

// The full-screen viewer of the modern pages: its own script (viewer.js), the PhotoSwipe
// library with its style and licence, built into the program, and photos.js, the list of
// the gallery's photos it shows. They sit beside style.css; the pages fetch viewer.js and
// that fetches the rest only when the viewer opens.

constexpr char kViewerScriptName[] = "viewer.js";
constexpr char kPhotoListName[] = "photos.js";

// Every file above, relative to the gallery folder.
QStringList viewerFileNames();

// Writes the files built into the program into `folder` (ending with "/"). Throws
// platform::Failure when one cannot be written.
void writeViewerLibrary(const QString &folder);

// photos.js: one entry per image in list order, [picture reference, width, height, label]:
// the large picture where the gallery has them, else the preview. Width and height are 0
// when only the picture knows them.
QString photoListScript(const std::vector<PageImage> &images, const std::optional<QSize> &preview);

} // namespace gallery
