// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colordialogs.h"

class QWidget;

namespace platform {

// QColorDialog behind the ColorDialogs seam, modal to the given parent window.
class QtColorDialogsDialog : public ColorDialogs
{
public:
    explicit QtColorDialogsDialog(QWidget *parent)
        : m_parent(parent)
    {}
    std::optional<QColor> chooseColor(const QColor &initial) override;

private:
    QWidget *m_parent;
};

} // namespace platform
