// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settingskeys.h"
#include "imagelist/imageentry.h"

#include <QString>

#include <vector>

namespace imagelist {

// The stored form of the whole image list: per row the path, "||MySeparator12||", the
// title, "||MySeparator12||", the caption and "||MySeparator23||". Values are stored
// verbatim (a value holding a separator text cannot round-trip; that format is what
// earlier versions wrote and read, so it stays).
using core::kFieldSeparator;
using core::kRowSeparator;

QString encodeImageList(const std::vector<ImageEntry> &rows);

// Empty row texts are skipped; a row text with fewer than three fields gets empty title
// and caption for the missing ones; fields after the third are ignored.
std::vector<ImageEntry> decodeImageList(const QString &text);

} // namespace imagelist
