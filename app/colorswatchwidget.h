// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>

namespace app {

// "Picture1": a framed patch showing the gallery's background colour. It is changed only
// through the "Change Color" command, never by typing or clicking. UI thread only.
class ColorSwatchWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ColorSwatchWidget(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);
};

} // namespace app
