// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace core {

// The file name extensions of the formats the picture decoders read, lower case, in the order
// the file dialog lists them: ".dib" is a bitmap, ".jpeg" and ".jpg" are both JPEG. What the
// file dialog's picture filter and the folder command's picture check go by. Kept here, below
// both the list and the pictures, so the list's commands need not reach into the decoders;
// and apart from the decoders' table, because the filter's order is a text of its own. The
// eight formats of the classic filter come first, so the filter begins with its classic text.
// JPEG XL is read only where the program was built with libjxl.
#ifdef ALBRIVO_HAVE_JXL
constexpr std::array<std::string_view, 16> kPictureExtensions{
    "jpeg", "jpg",  "bmp", "gif", "dib", "png", "wmf", "emf",
    "webp", "heic", "heif", "hif", "avif", "tif", "tiff", "jxl"};
#else
constexpr std::array<std::string_view, 15> kPictureExtensions{
    "jpeg", "jpg",  "bmp", "gif", "dib", "png", "wmf", "emf",
    "webp", "heic", "heif", "hif", "avif", "tif", "tiff"};
#endif

// The file name extensions of video clips, lower case, in the order the file dialog lists
// them. A clip becomes a row like a photo: its poster frame is its picture (the decoders
// recognise a clip by its content, as they do the pictures), and its page plays it. Apart
// from kPictureExtensions so the classic filter keeps its text; the dialog's second choice
// and the folder command take both.
constexpr std::array<std::string_view, 7> kClipExtensions{"mp4", "mov", "m4v", "3gp",
                                                          "webm", "mkv", "avi"};

} // namespace core
