// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

namespace app {

// The splash picture is not built in: it is the first ordinary file (no folder, no hidden
// or system file) of the folder "Splash" beside the program, in name order, so that the
// splash can be changed or removed by changing that folder. Empty when there is none.
QString firstSplashPicture(const QString &programFolder);

// The blank strip under the picture that holds the check box: 300 twips, 20 pixels at
// 96 dots per inch.
constexpr int kSplashStripHeight = 20;

// The splash window is exactly the picture with the strip under it.
constexpr QSize splashWindowSize(QSize picture)
{
    return {picture.width(), picture.height() + kSplashStripHeight};
}

} // namespace app
