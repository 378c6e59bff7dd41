// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace app {

// Centres the window's outer frame on its whole screen, kept inside the screen's available
// area and cut down to it when larger (placeFrame): a window never opens off-screen.
void centerForm(QWidget &window);

// Puts the window back where it was: `placement` is its frame's position and its size
// (placementText), kept inside the available area of the screen it was on (restoreFrame),
// or of the primary screen when that one is gone.
void restoreForm(QWidget &window, const QRect &placement);

// The optional skin: when "<programFolder>/x/o.cjs" is an ordinary file (no folder, not
// hidden), the form and its frames, labels, check boxes and radio buttons take the
// palette's button colour. Without the file nothing changes. The skin file's contents
// are not interpreted: there is no skin engine on these platforms.
void applySkin(QWidget &form, const QString &programFolder);

// The caption with its first `letter` (either case) marked for Alt+letter. Only the "&"
// is added: what the button shows and what is read out keep their words.
QString withMnemonic(const QString &caption, QChar letter);

// Return presses every push button in `window` while it has the focus, as Space does.
void pressButtonsOnReturn(QWidget &window);

// Tab moves from each widget to the next one given.
void setTabChain(std::initializer_list<QWidget *> widgets);

} // namespace app
