// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace pictures {
struct PhotoMetadata;
}

namespace gallery {

// The photo's details as a page shows them, plain text, one group a line: when it was taken
// ("2024-05-03 08:40"), the camera and lens, then focal length, exposure time, aperture and
// ISO on one line. A group the photo says nothing of is left out; a time that only the
// file's modification time gave is no time taken and is left out too. Nothing but these
// fields is shown: never a position or a serial number.
QStringList photoDetails(const pictures::PhotoMetadata &metadata);

} // namespace gallery
