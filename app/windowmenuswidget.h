// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/listundocontrols.h"

#include <QStringList>

#include <functional>
#include <vector>

class QMenuBar;
class QPushButton;
class QWidget;

namespace platform {
class MessageBoxes;
}

namespace app {

// What the menus run; the window's commands, menus only reach them.
struct WindowMenuCommands
{
    std::function<void()> newGallery;
    std::function<void()> openGallery;
    std::function<QStringList()> recentGalleries; // newest first, asked each time it opens
    std::function<void(const QString &)> openRecent;
    std::function<void()> saveGalleryAs;
    std::function<void()> openGalleryFolder;
    std::function<void()> quit;
    ListActions list;
    // The list's command buttons in the order the Edit menu lists them; each entry presses
    // its button, so the menu and the button are one command.
    std::vector<QPushButton *> listButtons;
    std::function<void()> selectAll;
    std::function<void()> showShortcuts;
    std::function<void()> showAbout;
};

// The window's menu bar: File, Edit and Help, with the platform's standard keys (New, Open,
// Save As, Quit, Select All). Menu titles take Alt letters no button of the window uses
// (messages.h). Owned by `window`; UI thread only.
QMenuBar *buildWindowMenus(QWidget &window, const WindowMenuCommands &commands);

// Help's boxes: the keys with the platform's names for them; the version and the picture
// libraries in use.
void showShortcuts(platform::MessageBoxes &messages);
void showAbout(platform::MessageBoxes &messages);

} // namespace app
