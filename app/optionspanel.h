// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class MultiLineFieldWidget;

// The option fields of the main window: the right column of frames ("Description",
// the two size frames, "Dimension Option", "Background Color Options", "Save To This
// Folder") and, for the left column, the "Gallery Title" frame. Only the widgets live
// here; OptionsBinding gives them their persistence and checks. UI thread only.
class OptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPanel(QWidget *parent = nullptr);

    // Frame7 "Gallery Title", for the window to place at the top of the left column.
    QGroupBox *titleFrame() const { return m_titleFrame; }

    QLineEdit *title() const { return m_text1; }
    MultiLineFieldWidget *description() const { return m_text2; }
    QLineEdit *thumbnailHeight() const { return m_text5; }
    QLineEdit *thumbnailWidth() const { return m_text6; }
    QLineEdit *previewWidth() const { return m_text7; }
    QLineEdit *previewHeight() const { return m_text8; }
    QLineEdit *outputFolder() const { return m_text9; }
    QCheckBox *dimensionOption() const { return m_check9; }
    QPushButton *changeColorButton() const { return m_pushButton10; }
    QPushButton *outputFolderButton() const { return m_pushButton5; }

    QColor swatchColor() const;
    void setSwatchColor(const QColor &color);

    // Greys out exactly the preview frame, its two labels and its two fields.
    void setPreviewSizeEnabled(bool enabled);

private:
    QGroupBox *buildDescriptionFrame();
    QGroupBox *buildSizeFrame(const char *name, const QString &caption, QLineEdit *first,
                              QLineEdit *second, const char *firstLabel,
                              const char *secondLabel);
    QGroupBox *buildDimensionFrame();
    QGroupBox *buildColorFrame();
    QGroupBox *buildFolderFrame();

    QGroupBox *m_titleFrame;
    QGroupBox *m_frame3 = nullptr;
    QLineEdit *m_text1;
    MultiLineFieldWidget *m_text2;
    QLineEdit *m_text5;
    QLineEdit *m_text6;
    QLineEdit *m_text7;
    QLineEdit *m_text8;
    QLineEdit *m_text9;
    QCheckBox *m_check9 = nullptr;
    QFrame *m_picture1 = nullptr;
    QPushButton *m_pushButton10 = nullptr;
    QPushButton *m_pushButton5 = nullptr;
};

} // namespace app
