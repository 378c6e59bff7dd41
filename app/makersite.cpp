// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/makersite.h"

#include "core/product.h"

#include <QRandomGenerator>

namespace app {

int drawOneToHundred()
{
    // bounded's upper bound is exclusive, so 1 and 101 give 1 to 100 inclusive.
    return QRandomGenerator::global()->bounded(1, 101);
}

void openMakerSiteAtRandom(platform::Shell &shell, const std::function<int()> &draw)
{
    constexpr int kLuckyDraw = 7;
    // A forced draw outside 1 to 100 simply never matches.
    if (draw() == kLuckyDraw)
        shell.openUrl(QUrl(QString::fromLatin1(core::kProductPageAddress)));
}

} // namespace app
