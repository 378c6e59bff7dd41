// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace pictures {

// The picture libraries this program runs with, each with the version it reports at run
// time where it can ("libwebp 1.2.4", "libheif 1.15.1"), for the About box and support.
QStringList libraryVersions();

} // namespace pictures
