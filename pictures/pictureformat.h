// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace pictures {

enum class PictureFormat { Unknown, Jpeg, Bmp, Gif, Png, Wmf, Emf };

// How many leading bytes sniffPictureFormat() wants to see.
constexpr int kSniffBytes = 64;

// The format of a picture file judged by its first bytes, never by its name: users rename
// files, and a bitmap named ".dib" or a JPEG named ".bmp" must still load. Pure function.
PictureFormat sniffPictureFormat(QByteArrayView head);

} // namespace pictures
