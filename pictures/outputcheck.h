// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "outputformat.h"

#include <QString>

namespace pictures {

// True when `path` holds a whole picture of `format` as saveOutputs() writes them: a rebuild
// trusts such a file instead of making it again. A JPEG must run from its start marker to its
// end marker, a WebP's container must be as long as the file, an AVIF's boxes must fill it
// exactly; a BMP is checked by
// isWholeBitmap(). Reads a few bytes at either end, never the picture.
bool isWholeOutput(const QString &path, OutputFormat format);

} // namespace pictures
