// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureprocess.h"

#include "platform/freememory.h"

#include <QImageReader>

namespace pictures {

namespace {

// In megabytes, the unit QImageReader's allocation limit takes.
constexpr int kQtAllocationLimitMb = 1024;

} // namespace

void preparePictureProcess()
{
    platform::keepFreedMemoryForReuse();
    // Only raises Qt's limit; a higher one already set is kept.
    if (QImageReader::allocationLimit() < kQtAllocationLimitMb)
        QImageReader::setAllocationLimit(kQtAllocationLimitMb);
}

} // namespace pictures
