// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/makersite.h"

#include <QRandomGenerator>

namespace platform {

int drawOneToHundred()
{
    // The upper bound is exclusive: 1 to 100 inclusive.
    return QRandomGenerator::global()->bounded(1, 101);
}

void openMakerSiteAtRandom(Shell &shell, const std::function<int()> &draw)
{
    constexpr int kLuckyDraw = 7;
    // With drawOneToHundred as draw, one call in a hundred opens the page.
    if (draw() == kLuckyDraw)
        shell.openUrl(QUrl(QString::fromLatin1(kMakerHomePage)));
}

} // namespace platform
