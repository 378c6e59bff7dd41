// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/optionsbinding.h"

#include "app/multilinefieldwidget.h"
#include "app/optionspanel.h"
#include "app/optionsstatements.h"
#include "app/pictureoptionswidget.h"
#include "core/colorvalue.h"
#include "core/product.h"
#include "core/reportplaces.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/buildmessages.h"
#include "gallery/pixelsize.h"
#include "gallery/storedoptions.h"
#include "imagelist/listtexts.h"
#include "platform/colordialogs.h"
#include "platform/cursors.h"
#include "platform/folderpicker.h"
#include "platform/folderseparator.h"
#include "platform/messageboxes.h"
#include "platform/statementtrap.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <utility>

namespace app {

namespace {

// Only a move the user made leaves a field: Tab, a click, a shortcut. The focus that the
// warning box takes, and the focus that the check itself gives back to the field it
// warned about, are not; so a second bad field is checked only when the user leaves it,
// and two bad fields can never pull the focus to and fro.
bool leftByUser(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

OptionsBinding::OptionsBinding(OptionsPanel &panel, Services services, QObject *parent)
    : QObject(parent)
    , m_panel(panel)
    , m_services(services)
{
    persist(panel.title(), core::kKeyTitle);
    persist(panel.description(), core::kKeyDescription);
    persist(panel.thumbnailHeight(), core::kKeyThumbnailHeight);
    persist(panel.thumbnailWidth(), core::kKeyThumbnailWidth);
    persist(panel.previewWidth(), core::kKeyPreviewWidth);
    persist(panel.previewHeight(), core::kKeyPreviewHeight);
    persist(panel.outputFolder(), core::kKeyOutputFolder);
    for (QLineEdit *size : {panel.thumbnailHeight(), panel.thumbnailWidth(),
                            panel.previewWidth(), panel.previewHeight()}) {
        size->installEventFilter(this);
        connect(size, &QLineEdit::textChanged, this, [this, size] { unmarkWhenFixed(size); });
    }
    connect(panel.dimensionOption(), &QCheckBox::toggled, this,
            &OptionsBinding::applyDimensionOption);
    connect(panel.pageStyle(), &QComboBox::currentIndexChanged, this,
            &OptionsBinding::storePageStyle);
    persistPictureOptions();
    connect(panel.changeColorButton(), &QPushButton::clicked, this, &OptionsBinding::changeColor);
    connect(panel.outputFolderButton(), &QPushButton::clicked, this,
            &OptionsBinding::chooseOutputFolder);
}

void OptionsBinding::persist(MultiLineFieldWidget *field, const char *key)
{
    connect(field, &MultiLineFieldWidget::textChangedTo, this, [this, key](const QString &text) {
        m_services.settings.write(QString::fromLatin1(key), text);
    });
}

void OptionsBinding::persist(QLineEdit *field, const char *key)
{
    connect(field, &QLineEdit::textChanged, this, [this, key](const QString &text) {
        m_services.settings.write(QString::fromLatin1(key), text);
    });
}

void OptionsBinding::restore(const QString &desktopFolder)
{
    const gallery::GalleryOptions stored = gallery::readGalleryOptions(m_services.settings, desktopFolder);
    m_panel.title()->setText(stored.title);
    m_panel.description()->setText(stored.description);
    m_panel.thumbnailHeight()->setText(stored.thumbnailHeight);
    m_panel.thumbnailWidth()->setText(stored.thumbnailWidth);
    m_panel.previewWidth()->setText(stored.previewWidth);
    m_panel.previewHeight()->setText(stored.previewHeight);
    m_panel.outputFolder()->setText(stored.outputFolder);
    m_panel.dimensionOption()->setChecked(stored.disableImageDimension == 1);
    m_panel.setSwatchColor(core::colorFromValue(stored.backgroundColor));
    m_panel.pageStyle()->setCurrentIndex(static_cast<int>(stored.pageStyle));
    PictureOptionsWidget &frame = *m_panel.pictureOptions();
    frame.format()->setCurrentIndex(static_cast<int>(stored.pictureFormat));
    frame.quality()->setValue(stored.pictureQuality);
    frame.keepProportions()->setChecked(stored.keepProportions == 1);
}

gallery::GalleryOptions OptionsBinding::options() const
{
    gallery::GalleryOptions options;
    options.title = m_panel.title()->text();
    options.description = m_panel.description()->text();
    options.thumbnailWidth = m_panel.thumbnailWidth()->text();
    options.thumbnailHeight = m_panel.thumbnailHeight()->text();
    options.previewWidth = m_panel.previewWidth()->text();
    options.previewHeight = m_panel.previewHeight()->text();
    options.outputFolder = m_panel.outputFolder()->text();
    options.disableImageDimension = m_panel.dimensionOption()->isChecked() ? 1 : 0;
    options.backgroundColor = core::colorValue(m_panel.swatchColor());
    options.pageStyle = m_panel.pageStyle()->currentIndex() == 1 ? gallery::PageStyle::Modern
                                                                 : gallery::PageStyle::Classic;
    const PictureOptionsWidget &frame = *m_panel.pictureOptions();
    options.pictureFormat
        = static_cast<pictures::OutputFormat>(frame.format()->currentIndex());
    options.pictureQuality = frame.quality()->value();
    options.keepProportions = frame.keepProportions()->isChecked() ? 1 : 0;
    return options;
}

void OptionsBinding::focus(gallery::InputField field)
{
    QWidget *target = nullptr;
    switch (field) {
    case gallery::InputField::Title:
        target = m_panel.title();
        break;
    case gallery::InputField::Description:
        target = m_panel.description();
        break;
    case gallery::InputField::ThumbnailWidth:
        target = m_panel.thumbnailWidth();
        break;
    case gallery::InputField::ThumbnailHeight:
        target = m_panel.thumbnailHeight();
        break;
    case gallery::InputField::PreviewWidth:
        target = m_panel.previewWidth();
        break;
    case gallery::InputField::PreviewHeight:
        target = m_panel.previewHeight();
        break;
    case gallery::InputField::None:
    case gallery::InputField::ImageList:
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
    if (isSizeField(target) && !gallery::pixelSize(static_cast<QLineEdit *>(target)->text()))
        markWarned(static_cast<QLineEdit *>(target));
}

void OptionsBinding::applyDimensionOption(bool ticked)
{
    m_panel.setPreviewSizeEnabled(!ticked);
    m_services.settings.write(QString::fromLatin1(core::kKeyDisableFullImage),
                              ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void OptionsBinding::storePageStyle(int index)
{
    m_services.settings.write(QString::fromLatin1(core::kKeyPageStyle), QString::number(index));
}

void OptionsBinding::persistPictureOptions()
{
    const PictureOptionsWidget &frame = *m_panel.pictureOptions();
    const auto store = [this](const char *key, int value) {
        m_services.settings.write(QString::fromLatin1(key), QString::number(value));
    };
    connect(frame.format(), &QComboBox::currentIndexChanged, this,
            [store](int index) { store(core::kKeyPictureFormat, index); });
    connect(frame.quality(), &QSpinBox::valueChanged, this,
            [store](int value) { store(core::kKeyPictureQuality, value); });
    connect(frame.keepProportions(), &QCheckBox::toggled, this,
            [store](bool ticked) { store(core::kKeyKeepProportions, ticked ? 1 : 0); });
}

void OptionsBinding::changeColor()
{
    platform::StatementTrap trap(&m_services.errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kChooseColorHandler));
    QColor color;
    trap.run(kReadSwatchColor, [&] { color = m_panel.swatchColor(); });
    std::optional<QColor> chosen;
    trap.run(kAskForColor, [&] { chosen = m_services.colors.chooseColor(color); });
    trap.run(kShowColor, [&] { m_panel.setSwatchColor(chosen.value_or(color)); });
    trap.run(kStoreColor, [&] {
        m_services.settings.write(QString::fromLatin1(core::kKeyBackgroundColor),
                                  QString::number(core::colorValue(m_panel.swatchColor())));
    });
}

void OptionsBinding::chooseOutputFolder()
{
    platform::StatementTrap trap(&m_services.errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kChooseFolderHandler));
    QString folder;
    trap.run(kAskForFolder, [&] {
        // Opens where the gallery goes now, so a neighbouring folder is one click away.
        folder = m_services.folders.browseForFolder(QString::fromLatin1(imagelist::kSelectFolder),
                                                    m_panel.outputFolder()->text());
    });
    if (folder.isEmpty())
        return;
    trap.run(kShowBusyPointer, [&] { m_services.pointer.setPointer(platform::Pointer::Busy); });
    trap.run(kShowFolder, [&] {
        m_panel.outputFolder()->setText(platform::withTrailingSeparator(folder));
    });
    trap.run(kShowDefaultPointer, [&] { m_services.pointer.setPointer(platform::Pointer::Default); });
}

bool OptionsBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && isSizeField(watched)
        && leftByUser(static_cast<QFocusEvent *>(event)->reason())) {
        auto *field = static_cast<QLineEdit *>(watched);
        const auto warned = m_warned.constFind(field);
        // The same rule as the build's own check, so a field left without a warning never
        // stops the build later over its size.
        if (!gallery::pixelSize(field->text())
            && (warned == m_warned.cend() || *warned != field->text()))
            refuseLeave(field);
        return false;
    }
    return swallowsClick(watched, event);
}

bool OptionsBinding::isSizeField(const QObject *watched) const
{
    return watched == m_panel.thumbnailHeight() || watched == m_panel.thumbnailWidth()
           || watched == m_panel.previewWidth() || watched == m_panel.previewHeight();
}

// A click that takes the focus away reaches its widget only after the focus has moved,
// so the refusal is known before the click is delivered and can stop it there.
void OptionsBinding::refuseLeave(QLineEdit *field)
{
    if (m_refused)
        return;
    m_refused = field;
    qApp->installEventFilter(this);
    // Checked once the focus has settled, never from inside the focus change itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lifted before the warning, whose own button must take clicks; a release of
            // the swallowed click arriving later finds its button not pressed.
            const QPointer<QLineEdit> left = std::exchange(m_refused, nullptr);
            qApp->removeEventFilter(this);
            if (left)
                checkNumeric(left);
        },
        Qt::QueuedConnection);
}

bool OptionsBinding::swallowsClick(QObject *watched, QEvent *event) const
{
    if (!m_refused || !watched->isWidgetType() || watched == m_refused)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void OptionsBinding::checkNumeric(QLineEdit *field)
{
    if (gallery::pixelSize(field->text()))
        return;
    markWarned(field);
    m_services.messages.warning(QString::fromLatin1(core::kProductName),
                                QString::fromLatin1(gallery::kMustBeNumeric));
    field->setFocus(Qt::OtherFocusReason);
}

void OptionsBinding::markWarned(QLineEdit *field)
{
    m_warned.insert(field, field->text());
    if (isMarked(*field))
        return;
    field->setProperty("sizeProblem", true);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
}

void OptionsBinding::unmarkWhenFixed(QLineEdit *field)
{
    if (!isMarked(*field) || !gallery::pixelSize(field->text()))
        return;
    m_warned.remove(field);
    field->setProperty("sizeProblem", false);
    field->setStyleSheet(QString());
}

bool OptionsBinding::isMarked(const QLineEdit &field)
{
    return field.property("sizeProblem").toBool();
}

} // namespace app
