// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace pictures {

// The texts a photo carries come from cameras, phones and a dozen programs, each with its own
// idea of encodings, terminators and padding. These pure functions turn the raw bytes of one
// field into text fit for a title or a caption, or an empty string. Nothing raw reaches the
// pages: invalid bytes, NULs and control characters are dropped, and a text is cut at
// kMaxMetadataTextBytes of UTF-8.

// The longest title or caption taken from a photo, in UTF-8 bytes.
constexpr qsizetype kMaxMetadataTextBytes = 64 * 1024;

// Text that claims to be UTF-8 (XMP, IPTC with its 1:90 escape): kept where valid, invalid
// sequences dropped.
QString utf8MetadataText(QByteArrayView bytes);

// Text whose encoding nothing declares (Exif ASCII fields, IPTC without 1:90): UTF-8 when the
// bytes are valid UTF-8 (what phones and most programs write), else ISO-8859-1.
QString undeclaredMetadataText(QByteArrayView bytes);

// Windows' XPTitle and XPComment: UCS-2 little-endian, NUL-terminated. An odd last byte is
// dropped, and so is half of a surrogate pair.
QString ucs2MetadataText(QByteArrayView bytes);

// Exif's UserComment: an 8-byte charset header ("ASCII", "UNICODE", "JIS" or eight NULs) and
// the text. UNICODE is UCS-2 in the order of the Exif structure (`bigEndian`).
QString userCommentText(QByteArrayView bytes, bool bigEndian);

// The text with what no page should get removed: NULs end it (fields are NUL-terminated),
// control characters other than line feed and tab go, CR LF becomes LF, surrounding blanks
// are trimmed, and it is cut at kMaxMetadataTextBytes of UTF-8 without splitting a character.
QString cleanMetadataText(const QString &text);

// True for texts cameras put in every photo, which say nothing about it ("OLYMPUS DIGITAL
// CAMERA", "SONY DSC", blanks).
bool isCameraPlaceholder(const QString &text);

} // namespace pictures
