// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Waits until the bytes of the file at `path` are on the disk, so that a file renamed into
// place afterwards is whole after a power cut too. For files a library wrote by name, which
// QSaveFile cannot write. Never follows a link. False when the system refused.
bool syncFileToDisk(const QString &path);

} // namespace platform
