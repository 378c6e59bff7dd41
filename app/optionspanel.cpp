// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/optionspanel.h"

#include "app/multilinefieldwidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QLineEdit *makeField(const char *name, const QString &initialText, QWidget *parent)
{
    auto *field = new QLineEdit(initialText, parent);
    field->setObjectName(QString::fromLatin1(name));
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
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

QLabel *makeLabel(const char *name, const QString &text, QLineEdit *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

OptionsPanel::OptionsPanel(QWidget *parent)
    : QWidget(parent)
    , m_titleFrame(makeFrame("Frame7", tr("Gallery Title"), this))
    , m_text1(makeField("Text1", {}, this))
    , m_text2(new MultiLineFieldWidget(this))
    , m_text5(makeField("Text5", QStringLiteral("75"), this))
    , m_text6(makeField("Text6", QStringLiteral("100"), this))
    , m_text7(makeField("Text7", QStringLiteral("640"), this))
    , m_text8(makeField("Text8", QStringLiteral("480"), this))
    , m_text9(makeField("Text9", {}, this))
{
    setObjectName(QStringLiteral("OptionsPanel"));
    m_text2->setObjectName(QStringLiteral("Text2"));
    auto *titleLayout = new QVBoxLayout(m_titleFrame);
    titleLayout->addWidget(m_text1);

    auto *sizes = new QHBoxLayout;
    sizes->addWidget(buildSizeFrame("Frame2", tr("Thumbnail Image Dimension"), m_text5, m_text6,
                                    "Label1_4", "Label1_5"));
    m_frame3 = buildSizeFrame("Frame3", tr("Image Dimension"), m_text8, m_text7, "Label1_7",
                              "Label1_6");
    sizes->addWidget(m_frame3);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildDescriptionFrame());
    column->addLayout(sizes);
    column->addWidget(buildDimensionFrame());
    column->addWidget(buildColorFrame());
    column->addWidget(buildFolderFrame());
}

QGroupBox *OptionsPanel::buildDescriptionFrame()
{
    QGroupBox *frame = makeFrame("Frame8", tr("Description"), this);
    auto *layout = new QVBoxLayout(frame);
    // A few lines tall: descriptions may run over several lines.
    m_text2->setFixedHeight(m_text2->fontMetrics().lineSpacing() * 4 + 12);
    layout->addWidget(m_text2);
    return frame;
}

// Both size frames read "Height:" then "Width:" on one line.
QGroupBox *OptionsPanel::buildSizeFrame(const char *name, const QString &caption,
                                        QLineEdit *first, QLineEdit *second,
                                        const char *firstLabel, const char *secondLabel)
{
    QGroupBox *frame = makeFrame(name, caption, this);
    makeSizeField(first);
    makeSizeField(second);
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(makeLabel(firstLabel, tr("Height:"), first, frame));
    layout->addWidget(first);
    layout->addSpacing(8);
    layout->addWidget(makeLabel(secondLabel, tr("Width:"), second, frame));
    layout->addWidget(second);
    layout->addStretch(1);
    return frame;
}

QGroupBox *OptionsPanel::buildDimensionFrame()
{
    QGroupBox *frame = makeFrame("Frame5", tr("Dimension Option"), this);
    m_check9 = new QCheckBox(
        tr("Disable 'Image Dimension' feature (Display images at their default)"), frame);
    m_check9->setObjectName(QStringLiteral("Check9"));
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(m_check9);
    return frame;
}

QGroupBox *OptionsPanel::buildColorFrame()
{
    QGroupBox *frame = makeFrame("Frame4", tr("Background Color Options"), this);
    m_picture1 = new QFrame(frame);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameShape(QFrame::Box);
    m_picture1->setAutoFillBackground(true);
    m_picture1->setFixedSize(72, m_text9->sizeHint().height());
    m_pushButton10 = new QPushButton(tr("Change Color"), frame);
    m_pushButton10->setObjectName(QStringLiteral("PushButton10"));
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(m_picture1);
    layout->addWidget(m_pushButton10);
    layout->addStretch(1);
    setSwatchColor(Qt::white);
    return frame;
}

QGroupBox *OptionsPanel::buildFolderFrame()
{
    QGroupBox *frame = makeFrame("Frame6", tr("Save To This Folder"), this);
    m_pushButton5 = new QPushButton(QStringLiteral("..."), frame);
    m_pushButton5->setObjectName(QStringLiteral("PushButton5"));
    auto *layout = new QHBoxLayout(frame);
    layout->addWidget(m_text9, 1);
    layout->addWidget(m_pushButton5);
    return frame;
}

QColor OptionsPanel::swatchColor() const
{
    return m_picture1->palette().color(QPalette::Window);
}

void OptionsPanel::setSwatchColor(const QColor &color)
{
    QPalette palette = m_picture1->palette();
    palette.setColor(QPalette::Window, color);
    m_picture1->setPalette(palette);
}

void OptionsPanel::setPreviewSizeEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_frame3), findChild<QWidget *>("Label1_6"),
                            findChild<QWidget *>("Label1_7"),
                            static_cast<QWidget *>(m_text7), static_cast<QWidget *>(m_text8)})
        widget->setEnabled(enabled);
}

} // namespace app
