// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <optional>

namespace platform {

// The platform's modal colour chooser. Core logic reaches it only through this seam, so
// tests never block on a real dialog.
class ColorDialogs
{
public:
    virtual ~ColorDialogs() = default;
    // Opens with `initial` preselected; empty when the user cancels.
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
};

} // namespace platform
