// SPDX-License-Identifier: GPL-3.0-or-later
#include "disksync.h"

namespace platform {

// Qt flushes a file to the disk only inside QSaveFile::commit(), so this build trusts the
// system to write the file before the rename that follows becomes lasting.
bool syncFileToDisk(const QString &)
{
    return true;
}

} // namespace platform
