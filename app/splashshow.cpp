// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splashshow.h"

#include "app/formhelperswidget.h"
#include "app/splashpicture.h"
#include "app/splashwindow.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "platform/fileexists.h"

namespace app {

bool splashShow(SplashWindow &splash, core::SettingsStore &settings, const QString &programFolder,
                std::chrono::milliseconds wait)
{
    // Returns before the folder is even looked at when the settings ask for no splash.
    if (!core::splashWanted(settings))
        return false;
    const QString picture = firstSplashPicture(programFolder);
    // The cheap checks run first; a file Qt cannot read as a picture makes setPicture fail, and
    // the window is left unchanged.
    if (picture.isEmpty() || !platform::fileExists(picture) || !splash.setPicture(picture))
        return false;
    // The lambda holds `settings` by reference, which is valid only during this call, so the
    // connection is kept and cut at the end.
    const QMetaObject::Connection storeChoice = QObject::connect(&splash, &SplashWindow::hideNextTimeClicked, &splash,
                     [&settings](bool ticked) {
                         settings.write(QString::fromLatin1(core::kKeyShowAgain),
                                        ticked ? QStringLiteral("1") : QStringLiteral("0"));
                     });
    // showFor blocks in its own event loop until the wait ends, so every click in that time
    // reaches the lambda before the disconnect.
    splash.showFor(wait, [](QWidget &window) { app::centerForm(window); });
    QObject::disconnect(storeChoice);
    return true;
}

} // namespace app
