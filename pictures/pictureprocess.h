// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pictures {

// Makes the process-wide settings the picture output relies on: the C allocator keeps freed
// blocks for the next picture (platform::keepFreedMemoryForReuse), and Qt's readers may
// allocate up to 1 GB for one picture, so photos of 50 megapixels load (the sizes a header
// claims are checked against PictureLimits before anything is read). Call once at program
// start, before any worker thread exists: main() does for the window and the command line,
// and so does every program or test that decodes pictures larger than Qt's default allows.
void preparePictureProcess();

} // namespace pictures
