// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace app {

// Centres the window's outer frame on its whole screen (not just the free work area). A
// window larger than the screen gets a negative position.
void centerForm(QWidget &window);

// The optional skin: when "<programFolder>/x/o.cjs" is an ordinary file (no folder, not
// hidden), the form and its frames, labels, check boxes and radio buttons take the
// palette's button colour. Without the file nothing changes. The skin file's contents
// are not interpreted: there is no skin engine on these platforms.
void applySkin(QWidget &form, const QString &programFolder);

} // namespace app
