// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splashshow.h"

#include "app/settingskeys.h"
#include "app/settingsstore.h"
#include "app/splashpicture.h"
#include "app/splashwindow.h"
#include "platform/fileexists.h"
#include "platform/formhelperswidget.h"

namespace app {

bool splashShow(SplashWindow &splash, SettingsStore &settings, const QString &programFolder,
                std::chrono::milliseconds wait)
{
    if (!splashWanted(settings))
        return false;
    const QString picture = firstSplashPicture(programFolder);
    if (picture.isEmpty() || !platform::fileExists(picture) || !splash.setPicture(picture))
        return false;
    const QMetaObject::Connection storeChoice = QObject::connect(&splash, &SplashWindow::hideNextTimeClicked, &splash,
                     [&settings](bool ticked) {
                         settings.write(QString::fromLatin1(kKeyShowAgain),
                                        ticked ? QStringLiteral("1") : QStringLiteral("0"));
                     });
    splash.showFor(wait, [](QWidget &window) { platform::centerForm(window); });
    QObject::disconnect(storeChoice);
    return true;
}

} // namespace app
