// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/option.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

class ColorSwatchWidget;
class MultiLineFieldWidget;
class PictureOptionsWidget;

// The option fields of the main window: the right column of frames ("Description",
// the two size frames, "Dimension Option", "Background Color Options", "Save To This
// Folder", "Pages") and, for the left column, the "Gallery Title" frame. Only the widgets live
// here; OptionsBinding gives them their persistence and checks. UI thread only.
class OptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPanel(QWidget *parent = nullptr);

    // Frame7 "Gallery Title", for the window to place at the top of the left column.
    QGroupBox *titleFrame() const { return m_titleFrame; }

    QLineEdit *title() const { return m_title; }
    MultiLineFieldWidget *description() const { return m_description; }
    QLineEdit *thumbnailHeight() const { return m_thumbnailHeight; }
    QLineEdit *thumbnailWidth() const { return m_thumbnailWidth; }
    QLineEdit *previewWidth() const { return m_previewWidth; }
    QLineEdit *previewHeight() const { return m_previewHeight; }
    QLineEdit *outputFolder() const { return m_outputFolder; }
    QCheckBox *dimensionOption() const { return m_dimensionOption; }
    QPushButton *changeColorButton() const { return m_changeColorButton; }
    QPushButton *outputFolderButton() const { return m_outputFolderButton; }
    // "Classic" at index 0, "Modern" at 1: the index is the stored "Page Style".
    QComboBox *pageStyle() const { return m_pageStyle; }
    QCheckBox *includeOriginals() const { return m_includeOriginals; }
    QCheckBox *offerArchive() const { return m_offerArchive; }
    QCheckBox *photoDetails() const { return m_photoDetails; }
    QCheckBox *highDensity() const { return m_highDensity; }
    QSpinBox *largePictureSide() const { return m_largePictureSide; }
    // The "Pictures" frame, last in the column.
    PictureOptionsWidget *pictureOptions() const { return m_pictureOptions; }
    // "Picture1", the swatch of the background colour.
    ColorSwatchWidget *swatch() const { return m_swatch; }
    // "Read titles and captions from photos", for the window to place under the list's
    // commands: it decides what added rows get.
    QCheckBox *readMetadata() const { return m_readMetadata; }
    // The widget that edits `option`, or null when the panel has none for it.
    QWidget *field(const gallery::Option &option) const;

    QColor swatchColor() const;
    void setSwatchColor(const QColor &color);

    // Greys out exactly the preview frame, its two labels and its two fields.
    void setPreviewSizeEnabled(bool enabled);

private:
    QGroupBox *buildDescriptionFrame();
    QGroupBox *buildSizeFrame(const char *name, const QString &caption, QLineEdit *first,
                              QLineEdit *second, QLabel *firstLabel, QLabel *secondLabel);
    QGroupBox *buildDimensionFrame();
    QGroupBox *buildColorFrame();
    QGroupBox *buildFolderFrame();
    QGroupBox *buildPagesFrame();

    QGroupBox *m_titleFrame;
    QGroupBox *m_previewSizeFrame = nullptr;
    QLabel *m_previewHeightLabel = nullptr;
    QLabel *m_previewWidthLabel = nullptr;
    QLineEdit *m_title;
    MultiLineFieldWidget *m_description;
    QLineEdit *m_thumbnailHeight;
    QLineEdit *m_thumbnailWidth;
    QLineEdit *m_previewWidth;
    QLineEdit *m_previewHeight;
    QLineEdit *m_outputFolder;
    QCheckBox *m_dimensionOption = nullptr;
    ColorSwatchWidget *m_swatch = nullptr;
    QPushButton *m_changeColorButton = nullptr;
    QPushButton *m_outputFolderButton = nullptr;
    QComboBox *m_pageStyle = nullptr;
    QCheckBox *m_includeOriginals = nullptr;
    QCheckBox *m_offerArchive = nullptr;
    QCheckBox *m_photoDetails = nullptr;
    QCheckBox *m_highDensity = nullptr;
    QLabel *m_largePictureSideLabel = nullptr;
    QSpinBox *m_largePictureSide = nullptr;
    PictureOptionsWidget *m_pictureOptions = nullptr;
    QCheckBox *m_readMetadata;
    QHash<QString, QWidget *> m_fields; // by option key
};

} // namespace app
