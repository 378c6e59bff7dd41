// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtcolordialogsdialog.h"

#include <QColorDialog>

namespace platform {

std::optional<QColor> QtColorDialogsDialog::chooseColor(const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, m_parent);
    // getColor returns an invalid colour when the user cancels, so a cancel becomes nullopt rather
    // than a colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace platform
