// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/optionspanel.h"

#include "app/colorswatchwidget.h"
#include "app/formhelperswidget.h"
#include "app/multilinefieldwidget.h"
#include "app/pictureoptionswidget.h"
#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace app {

namespace {

QLineEdit *makeField(const char *name, const QString &initialText, QWidget *parent)
{
    // Each line edit gets its object name and its parent here, so the panel owns it from the
    // start.
    auto *field = new QLineEdit(initialText, parent);
    field->setObjectName(QString::fromLatin1(name));
    // QLineEdit cuts its text at 32,767 characters; restoring a longer stored title or
    // folder would cut it, and the cut value would be stored in its place.
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

// Wide enough for five digits and the frame, at any font size.
void makeSizeField(QLineEdit *field)
{
    const int width = field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
    field->setFixedWidth(width);
}

QGroupBox *makeFrame(const char *name, const QString &caption, QWidget *parent)
{
    // The group box gets the panel or another frame as its parent, and its object name is set from
    // `name`.
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

QLabel *makeLabel(const char *name, const QString &text, QLineEdit *buddy)
{
    // The label has no parent until a layout places it. Its buddy receives the focus when the
    // label's mnemonic is used.
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

// Fields that other builders need exist from the initializer list: buildColorFrame sizes the
// swatch from m_outputFolder, and buildSizeFrame takes the four size fields. The size fields start
// with the texts 75, 100, 640 and 480 until restore replaces them.
OptionsPanel::OptionsPanel(QWidget *parent)
    : QWidget(parent)
    , m_titleFrame(makeFrame("Frame7", tr("Gallery Title"), this))
    , m_title(makeField("Text1", {}, this))
    , m_description(new MultiLineFieldWidget(this))
    , m_thumbnailHeight(makeField("Text5", QStringLiteral("75"), this))
    , m_thumbnailWidth(makeField("Text6", QStringLiteral("100"), this))
    , m_previewWidth(makeField("Text7", QStringLiteral("640"), this))
    , m_previewHeight(makeField("Text8", QStringLiteral("480"), this))
    , m_outputFolder(makeField("Text9", {}, this))
    , m_readMetadata(new QCheckBox(tr("Read titles and captions from photos"), this))
{
    m_readMetadata->setObjectName(QStringLiteral("ReadMetadata"));
    // The tooltip names the sources that added photos take their titles and captions from.
    m_readMetadata->setToolTip(tr("Added photos get the titles and captions they carry "
                                  "(XMP, IPTC, Exif or a .xmp file beside them)"));
    setObjectName(QStringLiteral("OptionsPanel"));
    m_description->setObjectName(QStringLiteral("Text2"));
    auto *titleLayout = new QVBoxLayout(m_titleFrame);
    titleLayout->addWidget(m_title);

    // The thumbnail and preview size frames sit side by side in one row.
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(buildSizeFrame(
        "Frame2", tr("Thumbnail Image Dimension"), m_thumbnailHeight, m_thumbnailWidth,
        makeLabel("Label1_4", tr("Height:"), m_thumbnailHeight),
        makeLabel("Label1_5", tr("Width:"), m_thumbnailWidth)));
    // The preview labels and the preview frame are kept as members so setPreviewSizeEnabled can
    // grey them together with their fields.
    m_previewHeightLabel = makeLabel("Label1_7", tr("Height:"), m_previewHeight);
    m_previewWidthLabel = makeLabel("Label1_6", tr("Width:"), m_previewWidth);
    m_previewSizeFrame = buildSizeFrame("Frame3", tr("Image Dimension"), m_previewHeight,
                                        m_previewWidth, m_previewHeightLabel, m_previewWidthLabel);
    sizes->addWidget(m_previewSizeFrame);

    // The panel's own column has no margins, and its frames run from the description down to the
    // picture options.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildDescriptionFrame());
    column->addLayout(sizes);
    column->addWidget(buildDimensionFrame());
    column->addWidget(buildColorFrame());
    column->addWidget(buildFolderFrame());
    column->addWidget(buildPagesFrame());
    // The picture options widget must exist before the table below, which asks it for four of its
    // controls.
    m_pictureOptions = new PictureOptionsWidget(this);
    column->addWidget(m_pictureOptions);

    // Tab follows the eye, not the order the fields were made in: height before width in
    // both size frames, and the dimension option and the colour above the output folder.
    namespace option = gallery::option;
    // The table maps each option's key text to the widget that edits it, and field() looks options
    // up by that key text. It must come after every build call above, because m_dimensionOption,
    // m_swatch, m_pageStyle and the pages-frame widgets are only created there. An option left out
    // of the table has no widget, and OptionsBinding then uses its stored value.
    const std::pair<const gallery::Option &, QWidget *> fields[] = {
        {option::title, m_title},
        {option::description, m_description},
        {option::thumbnailWidth, m_thumbnailWidth},
        {option::thumbnailHeight, m_thumbnailHeight},
        {option::previewWidth, m_previewWidth},
        {option::previewHeight, m_previewHeight},
        {option::disableImageDimension, m_dimensionOption},
        {option::backgroundColor, m_swatch},
        {option::pageStyle, m_pageStyle},
        {option::keepProportions, m_pictureOptions->keepProportions()},
        {option::pictureFormat, m_pictureOptions->format()},
        {option::pictureQuality, m_pictureOptions->quality()},
        {option::includeOriginals, m_includeOriginals},
        {option::offerArchive, m_offerArchive},
        {option::outputFolder, m_outputFolder},
        {option::readMetadata, m_readMetadata},
        {option::photoDetails, m_photoDetails},
        {option::highDensity, m_highDensity},
        {option::largePictureSide, m_largePictureSide},
        {option::videoLongSide, m_pictureOptions->videoLongSide()},
    };
    for (const auto &[option, widget] : fields)
        m_fields.insert(option.keyText(), widget);

    // The chain begins at the description and visits the buttons as well as the option widgets.
    setTabChain({m_description, m_thumbnailHeight, m_thumbnailWidth, m_previewHeight,
                 m_previewWidth, m_dimensionOption, m_changeColorButton, m_outputFolder,
                 m_outputFolderButton, m_pageStyle, m_photoDetails, m_includeOriginals,
                 m_offerArchive, m_highDensity, m_largePictureSide, m_pictureOptions->format(),
                 m_pictureOptions->quality(), m_pictureOptions->keepProportions(),
                 m_pictureOptions->videoLongSide()});
}

QGroupBox *OptionsPanel::buildDescriptionFrame()
{
    QGroupBox *frame = makeFrame("Frame8", tr("Description"), this);
    auto *layout = new QVBoxLayout(frame);
    // A few lines tall: descriptions may run over several lines.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 4 + 12);
    layout->addWidget(m_description);
    return frame;
}

// Both size frames read "Height:" then "Width:" on one line.
QGroupBox *OptionsPanel::buildSizeFrame(const char *name, const QString &caption,
                                        QLineEdit *first, QLineEdit *second,
                                        QLabel *firstLabel, QLabel *secondLabel)
{
    // Both fields get the same fixed width. An 8-pixel gap separates the two label and field
    // pairs, and the stretch keeps them at the left of the frame.
    QGroupBox *frame = makeFrame(name, caption, this);
    makeSizeField(first);
    makeSizeField(second);
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(firstLabel);
    layout->addWidget(first);
    layout->addSpacing(8);
    layout->addWidget(secondLabel);
    layout->addWidget(second);
    layout->addStretch(1);
    return frame;
}

QGroupBox *OptionsPanel::buildDimensionFrame()
{
    QGroupBox *frame = makeFrame("Frame5", tr("Dimension Option"), this);
    // The check box is created here, not in the initializer list, so it exists only after
    // buildDimensionFrame has run.
    m_dimensionOption = new QCheckBox(
        tr("Disable 'Image Dimension' feature (Display images at their default)"), frame);
    m_dimensionOption->setObjectName(QStringLiteral("Check9"));
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(m_dimensionOption);
    return frame;
}

QGroupBox *OptionsPanel::buildColorFrame()
{
    QGroupBox *frame = makeFrame("Frame4", tr("Background Color Options"), this);
    m_swatch = new ColorSwatchWidget(frame);
    // The swatch is 72 pixels wide and takes the height the output folder field asks for, so it
    // lines up with the line edits.
    m_swatch->setFixedSize(72, m_outputFolder->sizeHint().height());
    m_changeColorButton = new QPushButton(withMnemonic(tr("Change Color"), QLatin1Char('h')), frame);
    m_changeColorButton->setObjectName(QStringLiteral("PushButton10"));
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(m_swatch);
    layout->addWidget(m_changeColorButton);
    layout->addStretch(1);
    return frame;
}

QGroupBox *OptionsPanel::buildFolderFrame()
{
    QGroupBox *frame = makeFrame("Frame6", tr("Save To This Folder"), this);
    m_outputFolderButton = new QPushButton(QStringLiteral("..."), frame);
    m_outputFolderButton->setObjectName(QStringLiteral("PushButton5"));
    auto *layout = new QHBoxLayout(frame);
    // The folder field takes the spare width, and the button keeps its own size.
    layout->addWidget(m_outputFolder, 1);
    layout->addWidget(m_outputFolderButton);
    return frame;
}

QGroupBox *OptionsPanel::buildPagesFrame()
{
    QGroupBox *frame = makeFrame("PagesFrame", tr("Pages"), this);
    auto *label = new QLabel(tr("Page style:"), frame);
    label->setObjectName(QStringLiteral("PageStyleLabel"));
    m_pageStyle = new QComboBox(frame);
    m_pageStyle->setObjectName(QStringLiteral("PageStyle"));
    // Item positions are compared with int(gallery::PageStyle::Modern), and fieldValue stores the
    // position, so the order of these calls must keep matching that enum.
    m_pageStyle->addItem(tr("Classic"));
    m_pageStyle->addItem(tr("Modern"));
    label->setBuddy(m_pageStyle);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(label);
    styleRow->addWidget(m_pageStyle);
    m_photoDetails = new QCheckBox(tr("Photo details"), frame);
    m_photoDetails->setObjectName(QStringLiteral("PhotoDetails"));
    m_photoDetails->setToolTip(tr("Modern pages show under each caption when the photo was "
                                  "taken, the camera and lens, and the exposure."));
    styleRow->addWidget(m_photoDetails);
    styleRow->addStretch(1);
    // Both cost files only the modern pages link to, so they sit under the style.
    m_includeOriginals = new QCheckBox(tr("Include the original photos"), frame);
    m_includeOriginals->setObjectName(QStringLiteral("IncludeOriginals"));
    m_includeOriginals->setToolTip(tr("Modern pages: each photo page offers its photo for "
                                      "download, without its GPS position"));
    m_offerArchive = new QCheckBox(tr("Offer a ZIP of the gallery"), frame);
    m_offerArchive->setObjectName(QStringLiteral("OfferZip"));
    m_offerArchive->setToolTip(tr("Modern pages: the index links one ZIP of the photos"));
    m_highDensity = new QCheckBox(tr("Sharp on high-density screens"), frame);
    m_highDensity->setObjectName(QStringLiteral("HighDensity"));
    m_highDensity->setToolTip(tr("Modern pages: thumbnails and previews also at twice their "
                                 "size, and a large picture for the full-screen view"));
    m_largePictureSideLabel = new QLabel(tr("Large pictures:"), frame);
    m_largePictureSide = new QSpinBox(frame);
    m_largePictureSide->setObjectName(QStringLiteral("LargePictureSide"));
    m_largePictureSide->setSuffix(tr(" px"));
    // The arrows change the spin box by 256 pixels per step.
    m_largePictureSide->setSingleStep(256);
    m_largePictureSide->setToolTip(tr("The longer side of the pictures the full-screen view "
                                      "shows; never larger than the photo"));
    m_largePictureSideLabel->setBuddy(m_largePictureSide);
    auto *densityRow = new QHBoxLayout;
    densityRow->addWidget(m_highDensity);
    densityRow->addSpacing(8);
    densityRow->addWidget(m_largePictureSideLabel);
    densityRow->addWidget(m_largePictureSide);
    densityRow->addStretch(1);
    // Only the modern pages show details, link downloads or carry extra pictures; the
    // choices are kept while the classic style is on.
    const auto followStyle = [this] {
        const bool modern = m_pageStyle->currentIndex() == int(gallery::PageStyle::Modern);
        for (QCheckBox *box : {m_photoDetails, m_includeOriginals, m_offerArchive, m_highDensity})
            box->setEnabled(modern);
        // The large-picture side needs both the modern style and high density. With the modern
        // style on and high density unticked, the spin box and its label stay greyed.
        const bool large = modern && m_highDensity->isChecked();
        m_largePictureSide->setEnabled(large);
        m_largePictureSideLabel->setEnabled(large);
    };
    // The lambda runs on both signals and once now, so the widgets start in step with the combo
    // box. A restore that sets the style or the box also updates them.
    connect(m_pageStyle, &QComboBox::currentIndexChanged, this, followStyle);
    connect(m_highDensity, &QCheckBox::toggled, this, followStyle);
    followStyle();
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(styleRow);
    layout->addWidget(m_includeOriginals);
    layout->addWidget(m_offerArchive);
    layout->addLayout(densityRow);
    return frame;
}

QWidget *OptionsPanel::field(const gallery::Option &option) const
{
    // An option missing from the table gives a null pointer, which callers take as "no widget".
    return m_fields.value(option.keyText());
}

QColor OptionsPanel::swatchColor() const
{
    return m_swatch->color();
}

void OptionsPanel::setSwatchColor(const QColor &color)
{
    m_swatch->setColor(color);
}

void OptionsPanel::setPreviewSizeEnabled(bool enabled)
{
    // OptionsBinding calls this with the opposite of the dimension option's state, greying the
    // preview frame, its fields and their labels.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_previewSizeFrame, m_previewWidthLabel, m_previewHeightLabel, m_previewWidth,
             m_previewHeight})
        widget->setEnabled(enabled);
}

} // namespace app
