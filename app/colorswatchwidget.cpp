// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/colorswatchwidget.h"

namespace app {

ColorSwatchWidget::ColorSwatchWidget(QWidget *parent)
    : QFrame(parent)
{
    // "Picture1" is the object name other code can look the swatch up by.
    setObjectName(QStringLiteral("Picture1"));
    setFrameShape(QFrame::Box);
    // Without auto-fill the Window colour would not be painted; color() reads it back from the
    // palette, which is the only place the colour is kept.
    setAutoFillBackground(true);
    setColor(Qt::white);
}

QColor ColorSwatchWidget::color() const
{
    return palette().color(QPalette::Window);
}

void ColorSwatchWidget::setColor(const QColor &color)
{
    QPalette shown = palette();
    shown.setColor(QPalette::Window, color);
    setPalette(shown);
}

} // namespace app
