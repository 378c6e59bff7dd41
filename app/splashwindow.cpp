// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splashwindow.h"

#include "app/messages.h"
#include "app/splashpicture.h"
#include "core/product.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace app {

namespace {
constexpr int kCheckLeft = 8;
constexpr int kCheckBottomGap = 1; // 20 twips
const QColor kFrameLineColor(0x80, 0x80, 0x80);
} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_image1(new QLabel(this))
    , m_hideNextTime(new QCheckBox(tr("Hide this at next startup"), this))
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QString::fromLatin1(core::kProductName));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->move(0, 0);
    m_hideNextTime->setObjectName(QStringLiteral("Check1"));
    m_hideNextTime->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    m_hideNextTime->adjustSize();
    // The check box lives in the strip under the picture, whatever the style's spacing.
    m_hideNextTime->setFixedHeight(
        std::min(m_hideNextTime->height(), kSplashStripHeight - 2 * kCheckBottomGap));
    connect(m_hideNextTime, &QCheckBox::clicked, this, &SplashWindow::hideNextTimeClicked);
}

bool SplashWindow::setPicture(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    m_image1->setPixmap(QPixmap::fromImage(picture));
    const QSize size = splashWindowSize(picture.size());
    m_image1->resize(size);
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFixedSize(size);
    m_hideNextTime->move(kCheckLeft, size.height() - m_hideNextTime->height() - kCheckBottomGap);
    return true;
}

void SplashWindow::showFor(std::chrono::milliseconds wait,
                           const std::function<void(QWidget &)> &centre)
{
    show();
    centre(*this);
    // An event loop that a timer ends: events keep running for the whole wait, and the
    // wait is measured on a monotonic clock, so it also ends across midnight.
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
    hide();
}

// Line1 to Line4: the frame round the window's edge.
void SplashWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kFrameLineColor);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace app
