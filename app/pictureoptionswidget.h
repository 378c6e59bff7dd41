// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace app {

// The "Pictures" frame below the other options: the format of the thumbnails and previews
// (BMP, JPEG, WebP or AVIF, the index being the stored "Picture Format"), their quality and whether
// they keep their proportions, and the long edge of the clips made again for the browsers. The quality only counts for the lossy formats, so it is greyed out
// for BMP. Only the widgets live here; OptionsBinding stores them. UI thread only.
class PictureOptionsWidget : public QGroupBox
{
    Q_OBJECT

public:
    explicit PictureOptionsWidget(QWidget *parent = nullptr);

    QComboBox *format() const { return m_format; }
    QSpinBox *quality() const { return m_quality; }
    QCheckBox *keepProportions() const { return m_keepProportions; }
    QSpinBox *videoLongSide() const { return m_videoLongSide; }

private:
    QComboBox *m_format;
    QSpinBox *m_quality;
    QCheckBox *m_keepProportions;
    QSpinBox *m_videoLongSide;
};

} // namespace app
