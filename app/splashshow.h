// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>

namespace core {
class SettingsStore;
}

namespace app {

class SplashWindow;

// SplashShow: shows the first picture of the "Splash" folder beside the program for the
// wait, unless "ShowAgain" holds anything but 0, the folder holds no ordinary file, or
// that file is not a picture. Returns after the splash has been hidden again (true), or
// at once (false). The check box stores "ShowAgain" on every click.
bool splashShow(SplashWindow &splash, core::SettingsStore &settings, const QString &programFolder,
                std::chrono::milliseconds wait);

} // namespace app
