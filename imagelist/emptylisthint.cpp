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
    , m_viewport(view.viewport())
{
    m_viewport->installEventFilter(this);
}

bool EmptyListHint::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's last events come while the view is being destroyed, when the view may
    // no longer be asked anything: only a paint of the viewport met at construction counts.
    if (event->type() != QEvent::Paint || watched != m_viewport)
        return false;
    QWidget *viewport = m_viewport;
    if (!m_view.model() || m_view.model()->rowCount(m_view.rootIndex()) > 0)
        return false;
    QPainter painter(viewport);
    painter.setPen(m_view.palette().color(QPalette::PlaceholderText));
    const int margin = m_view.fontMetrics().averageCharWidth() * 2;
    painter.drawText(viewport->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kEmptyListHint));
    return false;
}

} // namespace imagelist
