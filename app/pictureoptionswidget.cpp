// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pictureoptionswidget.h"

#include "gallery/optiontable.h"
#include "pictures/outputformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace app {

PictureOptionsWidget::PictureOptionsWidget(QWidget *parent)
    : QGroupBox(tr("Pictures"), parent)
    , m_format(new QComboBox(this))
    , m_quality(new QSpinBox(this))
    , m_keepProportions(new QCheckBox(tr("Keep proportions"), this))
    , m_videoLongSide(new QSpinBox(this))
{
    setObjectName(QStringLiteral("PicturesFrame"));
    m_format->setObjectName(QStringLiteral("PictureFormat"));
    // One entry per choice of the option, in stored order, so a new format is one table row.
    for (int i = 0; i < gallery::option::pictureFormat.choices.size(); ++i)
        m_format->addItem(pictures::outputFormatName(static_cast<pictures::OutputFormat>(i)));
    m_quality->setObjectName(QStringLiteral("PictureQuality"));
    m_quality->setEnabled(false);
    m_keepProportions->setObjectName(QStringLiteral("KeepProportions"));
    m_keepProportions->setToolTip(
        tr("Fit each picture inside the sizes instead of stretching it to them"));
    m_videoLongSide->setObjectName(QStringLiteral("VideoLongSide"));
    // The suffix is only shown in the box; the spin box's value stays a plain number.
    m_videoLongSide->setSuffix(tr(" px"));
    m_videoLongSide->setToolTip(tr("Clips that browsers cannot play are converted to at most "
                                   "this width or height"));
    auto *videoLabel = new QLabel(tr("Video long side:"), this);
    videoLabel->setBuddy(m_videoLongSide);
    auto *formatLabel = new QLabel(tr("Format:"), this);
    formatLabel->setBuddy(m_format);
    auto *qualityLabel = new QLabel(tr("Quality:"), this);
    qualityLabel->setBuddy(m_quality);
    // The handler runs only on later index changes, and it receives the new index: for example,
    // choosing index 1 enables the quality box and its label, and returning to the Bmp index greys
    // both out again. The label is captured by pointer; it is a child of this frame, as is the
    // connection's context.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this, qualityLabel](int index) {
        const bool lossy = index != static_cast<int>(pictures::OutputFormat::Bmp);
        m_quality->setEnabled(lossy);
        qualityLabel->setEnabled(lossy);
    });
    // Like the quality box, the label starts greyed out. The combo already sits on its first
    // entry, which the header lists as BMP, before the handler above is connected, so the handler
    // never ran for that entry.
    qualityLabel->setEnabled(false);
    // Left to right, each label comes just before its control, with 8 pixel gaps between the
    // groups. The final stretch keeps the row packed to the left when the frame is wider.
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(formatLabel);
    layout->addWidget(m_format);
    layout->addSpacing(8);
    layout->addWidget(qualityLabel);
    layout->addWidget(m_quality);
    layout->addSpacing(8);
    layout->addWidget(m_keepProportions);
    layout->addSpacing(8);
    layout->addWidget(videoLabel);
    layout->addWidget(m_videoLongSide);
    layout->addStretch(1);
}

} // namespace app
