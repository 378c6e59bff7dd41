// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;

namespace imagelist {
class ImageListView;
class SortCommands;
} // namespace imagelist

namespace app {

// Adds the "Sort" submenu (Date Taken, Date Taken (Newest First), File Name, File Name
// (Z to A)) at the end of the list's right-click menu and returns it, so a menu bar can
// offer the same actions. The pointer shows busy while a date order waits for the photos'
// times. UI thread only; the menu is owned by `list`, which must outlive `sorts`' signals.
QMenu *installListSortMenu(imagelist::ImageListView &list, imagelist::SortCommands &sorts);

} // namespace app
