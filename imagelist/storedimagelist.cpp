// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/storedimagelist.h"

#include "core/settingskeys.h"
#include "imagelist/imagelistcodec.h"

namespace imagelist {

// Reads and writes the image list as one encoded value under the settings key core::kKeyImages,
// leaving the format to decodeImageList and encodeImageList.
std::vector<ImageEntry> readImageList(const core::SettingsStore &store)
{
    return decodeImageList(store.read(QString::fromLatin1(core::kKeyImages)));
}

bool writeImageList(core::SettingsStore &store, const std::vector<ImageEntry> &rows)
{
    return store.write(QString::fromLatin1(core::kKeyImages), encodeImageList(rows));
}

} // namespace imagelist
