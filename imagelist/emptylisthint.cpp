// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/emptylisthint.h"

#include "imagelist/listtexts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>

namespace imagelist {

EmptyListHint::EmptyListHint(QAbstractItemView &view)
    : QObject(&view)
    , m_view(view)
{
    view.viewport()->installEventFilter(this);
}

bool EmptyListHint::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *viewport = m_view.viewport();
    if (watched != viewport || event->type() != QEvent::Paint || !m_view.model()
        || m_view.model()->rowCount(m_view.rootIndex()) > 0)
        return false;
    QPainter painter(viewport);
    painter.setPen(m_view.palette().color(QPalette::PlaceholderText));
    const int margin = m_view.fontMetrics().averageCharWidth() * 2;
    painter.drawText(viewport->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kEmptyListHint));
    return false;
}

} // namespace imagelist
