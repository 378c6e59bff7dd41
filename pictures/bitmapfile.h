// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictures {

class BgrImage;

// Saves the picture as a 24-bit Windows bitmap at `path`, created or replaced. The bytes go to
// a temporary file in the same folder in one write and are renamed into place, so a page that
// is opened meanwhile, or a build that dies, never sees half a bitmap under the final name.
// Throws platform::Failure naming the path when the file cannot be written. Reentrant.
void saveBitmap(BgrImage &picture, const QString &path);

} // namespace pictures
