// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts the image list shows to the user; they must stay exactly as they are.
namespace imagelist {

constexpr char kColumnImagePath[] = "Image Path";
constexpr char kColumnTitle[] = "Title (Above Image)";
constexpr char kColumnCaption[] = "Caption (Below Image)";
constexpr char kListToolTip[] = "Drag and drop files here. Double-click item to remove it. "
                                "Move bar to right and out of window to reveal full names.";

} // namespace imagelist
