// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <array>
#include <string_view>

namespace pictures {

enum class PictureFormat { Unknown, Jpeg, Bmp, Gif, Png, Wmf, Emf };

// The file name extensions the formats above come under, lower case, in the order the file
// dialog lists them: ".dib" is a bitmap, ".jpeg" and ".jpg" are both JPEG. What the file
// dialog's picture filter and the folder command's picture check go by.
constexpr std::array<std::string_view, 8> kPictureExtensions{"jpeg", "jpg", "bmp", "gif",
                                                             "dib",  "png", "wmf", "emf"};

// How many leading bytes sniffPictureFormat() wants to see.
constexpr int kSniffBytes = 64;

// The format of a picture file judged by its first bytes, never by its name: users rename
// files, and a bitmap named ".dib" or a JPEG named ".bmp" must still load. Pure function.
PictureFormat sniffPictureFormat(QByteArrayView head);

} // namespace pictures
