// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/optionsbinding.h"

#include "app/optionfield.h"
#include "app/optionspanel.h"
#include "app/optionsstatements.h"
#include "app/sizefieldguard.h"
#include "core/colorvalue.h"
#include "core/reportplaces.h"
#include "core/settingsstore.h"
#include "gallery/storedoptions.h"
#include "imagelist/listtexts.h"
#include "platform/colordialogs.h"
#include "platform/cursors.h"
#include "platform/folderpicker.h"
#include "platform/folderseparator.h"
#include "platform/statementtrap.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace app {

namespace {

// Collects every pixel-size option whose widget is a line edit, in table order, for the
// SizeFieldGuard to check.
std::vector<SizeFieldGuard::Field> sizeFields(const OptionsPanel &panel,
                                              const gallery::OptionTable &table)
{
    std::vector<SizeFieldGuard::Field> fields;
    for (const gallery::Option *option : table) {
        if (option->kind == gallery::OptionKind::PixelSize)
            if (auto *field = qobject_cast<QLineEdit *>(panel.field(*option)))
                fields.push_back({field, option});
    }
    return fields;
}

} // namespace

// sizeFields reads the `panel` and `table` arguments, so the guard can be built in the initializer
// list. `this` is its parent, so the QObject tree deletes it.
OptionsBinding::OptionsBinding(OptionsPanel &panel, Services services,
                               const gallery::OptionTable &table, QObject *parent)
    : QObject(parent)
    , m_panel(panel)
    , m_services(services)
    , m_table(table)
    , m_sizeGuard(new SizeFieldGuard(sizeFields(panel, table), services.messages, this))
{
    // Each option that has a widget is fitted once and then written on every change. The lambda
    // keeps a pointer into the table, which the reference member already requires to outlive the
    // binding. Options without a widget get no connection.
    for (const gallery::Option *option : m_table) {
        if (QWidget *field = m_panel.field(*option)) {
            prepareField(*field, *option);
            whenFieldChanges(*field, this, [this, option] { store(*option); });
        }
    }
    // A ticked dimension option greys the preview size fields; unticking enables them again.
    connect(panel.dimensionOption(), &QCheckBox::toggled, this,
            [this](bool ticked) { m_panel.setPreviewSizeEnabled(!ticked); });
    connect(panel.changeColorButton(), &QPushButton::clicked, this, &OptionsBinding::changeColor);
    connect(panel.outputFolderButton(), &QPushButton::clicked, this,
            &OptionsBinding::chooseOutputFolder);
}

OptionsBinding::~OptionsBinding() = default;

void OptionsBinding::store(const gallery::Option &option)
{
    // The field's current value is turned into text and written under the option's key. An option
    // with no widget is never written here.
    if (QWidget *field = m_panel.field(option))
        m_services.settings.write(option.keyText(),
                                  gallery::storedText(fieldValue(*field, option)));
}

void OptionsBinding::restore(const QString &desktopFolder)
{
    // The desktop folder is kept so that options() reads the options without a widget with the
    // same fallback that restore used.
    m_desktopFolder = desktopFolder;
    const gallery::GalleryOptions stored
        = gallery::readGalleryOptions(m_services.settings, desktopFolder, m_table);
    for (const gallery::Option *option : m_table) {
        if (QWidget *field = m_panel.field(*option))
            showValue(*field, *option, stored.value(*option));
    }
}

gallery::GalleryOptions OptionsBinding::options() const
{
    gallery::GalleryOptions options;
    for (const gallery::Option *option : m_table) {
        const QWidget *field = m_panel.field(*option);
        // The widgets win; an option without a widget is read from the settings again on each
        // call.
        options.set(*option, field ? fieldValue(*field, *option)
                                   : gallery::readStoredOption(m_services.settings, *option,
                                                               m_desktopFolder));
    }
    return options;
}

void OptionsBinding::focus(const gallery::Option *option)
{
    QWidget *target = option ? m_panel.field(*option) : nullptr;
    // A null option or an option without a widget leaves the focus where it is.
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    // Only line edits are handed to the guard; other widgets only take the focus.
    if (auto *size = qobject_cast<QLineEdit *>(target))
        m_sizeGuard->markIfBad(size);
}

void OptionsBinding::changeColor()
{
    // Each step runs under the trap with its own statement id.
    platform::StatementTrap trap(&m_services.errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kChooseColorHandler));
    QColor color;
    trap.run(kReadSwatchColor, [&] { color = m_panel.swatchColor(); });
    std::optional<QColor> chosen;
    trap.run(kAskForColor, [&] { chosen = m_services.colors.chooseColor(color); });
    // A cancelled dialog returns no colour, so the old colour is shown again and still stored in
    // the next step.
    trap.run(kShowColor, [&] { m_panel.setSwatchColor(chosen.value_or(color)); });
    // The swatch has no change signal in whenFieldChanges, so the colour is stored here
    // explicitly.
    trap.run(kStoreColor, [&] { store(gallery::option::backgroundColor); });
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
    // An empty result is taken as a cancel: the field and the pointer stay as they were.
    if (folder.isEmpty())
        return;
    // The busy pointer covers the setText below, which fires the field's textChanged and so writes
    // the option.
    trap.run(kShowBusyPointer, [&] { m_services.pointer.setPointer(platform::Pointer::Busy); });
    trap.run(kShowFolder, [&] {
        // The chosen folder is shown with a trailing separator added.
        m_panel.outputFolder()->setText(platform::withTrailingSeparator(folder));
    });
    trap.run(kShowDefaultPointer, [&] { m_services.pointer.setPointer(platform::Pointer::Default); });
}

} // namespace app
