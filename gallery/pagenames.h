// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/imageentry.h"

#include <QString>

namespace gallery {

// The text that stands for one image in the pages, and where it came from: a title the
// user typed goes into the pages as typed, a name taken from a file is plain text and
// has to be escaped there.
struct PageName
{
    QString label;
    bool fromFileName = false;

    friend bool operator==(const PageName &, const PageName &) = default;
};

// The row's title exactly as typed when it holds anything but white space (spaces, tabs,
// line breaks); otherwise the file name (after the last "/" or "\") without its last
// extension, or the whole file name when it has no ".".
PageName pageName(const imagelist::ImageEntry &row);

// The base name of the files made for an image: outer spaces dropped, inner spaces
// turned into "-", and the eight characters * / \ : " < > ? removed. May be empty.
QString safeFileName(QString label);

} // namespace gallery
