// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace pictures {

// The file name extensions the formats of pictureDecoders() come under, lower case, in the
// order the file dialog lists them: ".dib" is a bitmap, ".jpeg" and ".jpg" are both JPEG.
// What the file dialog's picture filter and the folder command's picture check go by; kept
// apart from the decoders' table because the filter's order is a text of its own.
// The formats read since the classic eight come after them, so the filter's classic
// beginning stays as it was. JPEG XL is read only where the program was built with libjxl.
#ifdef ALBRIVO_HAVE_JXL
constexpr std::array<std::string_view, 16> kPictureExtensions{
    "jpeg", "jpg",  "bmp", "gif", "dib", "png", "wmf", "emf",
    "webp", "heic", "heif", "hif", "avif", "tif", "tiff", "jxl"};
#else
constexpr std::array<std::string_view, 15> kPictureExtensions{
    "jpeg", "jpg",  "bmp", "gif", "dib", "png", "wmf", "emf",
    "webp", "heic", "heif", "hif", "avif", "tif", "tiff"};
#endif

// How many leading bytes the decoders' sniffers are given.
constexpr int kSniffBytes = 64;

} // namespace pictures
