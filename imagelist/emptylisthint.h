// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAbstractItemView;
class QWidget;

namespace imagelist {

// Says in the middle of an empty list how to fill it ("Drop photos here, or use Add Image
// File(s)…"). Watches the view's viewport for paints and draws the hint before the view
// draws its (absent) rows; the view repaints itself whenever rows come or go. A child of
// the view; UI thread only.
class EmptyListHint : public QObject
{
    Q_OBJECT

public:
    explicit EmptyListHint(QAbstractItemView &view);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView &m_view;
    QWidget *m_viewport;
};

} // namespace imagelist
