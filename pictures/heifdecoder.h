// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"

#include <QByteArray>
#include <QByteArrayView>

struct heif_color_profile_nclx;

namespace pictures {

struct DecodeInput;

// True for an ISO base media file whose brands say HEIF with HEVC ("heic", "mif1", ...).
bool isHeif(QByteArrayView head);
// True for one whose brands say AVIF ("avif", "avis"); asked before isHeif(), since AVIF
// files name "mif1" among their brands too.
bool isAvif(QByteArrayView head);

// Decodes the primary image of a HEIF or AVIF file (a still, a burst or a sequence with a
// primary image) with libheif, which decodes HEVC through libde265 and AV1 through dav1d or
// aom. libheif applies the file's crop, rotation and mirror itself, so the result is upright
// and its orientation is 1 although its Exif block, handed on, may say otherwise. Alpha is
// laid over the matte; 10- and 12-bit samples are rounded to 8 bits. An ICC profile is
// handed on as it is; colours described by code points (nclx) are handed on as the
// equivalent ICC profile, none for sRGB. libheif is strict: any box or bitstream it
// finds wrong is damage. It cannot be stopped midway, so the deadline is looked at after
// the decode.
// Throws platform::Failure. Reentrant.
DecodedPicture decodeHeif(const DecodeInput &input);

// The ICC profile with the primaries and tone curve of `nclx`; empty for sRGB's. PQ and HLG
// curves are taken as sRGB's, since no tone mapping is made here.
QByteArray iccProfileOf(const heif_color_profile_nclx &nclx);

} // namespace pictures
