// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictures {

// True when `path` is a 24-bit bitmap as saveBitmap() writes them and its length is the one
// its header gives: a rebuild trusts such a file instead of making it again. Reads only the
// header; a file cut short, grown, or replaced by another kind of file is not whole.
bool isWholeBitmap(const QString &path);

} // namespace pictures
