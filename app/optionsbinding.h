// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"

#include <QObject>
#include <QString>

namespace platform {
class ColorDialogs;
class Cursors;
class ErrorSink;
class FolderPicker;
class MessageBoxes;
} // namespace platform

namespace core {
class SettingsStore;
}

namespace app {

class OptionsPanel;
class SizeFieldGuard;

// Binds every option of the table to its field in the panel. The fields are the only copy
// of the options: every change of a field's value is written under its key at once (one
// write per keystroke or click), the dimension option greys the preview size, and the
// colour and the output folder buttons run their commands. Size fields are guarded by a
// SizeFieldGuard. An option without a field keeps its stored value. UI thread only.
class OptionsBinding : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        core::SettingsStore &settings;
        platform::MessageBoxes &messages;
        platform::ColorDialogs &colors;
        platform::FolderPicker &folders;
        platform::Cursors &pointer;
        platform::ErrorSink &errors;
    };

    OptionsBinding(OptionsPanel &panel, Services services,
                   const gallery::OptionTable &table = gallery::galleryOptionTable(),
                   QObject *parent = nullptr);
    ~OptionsBinding() override;

    // Puts the stored options into the fields through the controls, so that their
    // reactions run: the texts are written back and a stored dimension option of 1 greys
    // the preview size. An absent output folder becomes `desktopFolder`.
    void restore(const QString &desktopFolder);

    // The options as the fields hold them now.
    gallery::GalleryOptions options() const;

    // Puts the keyboard focus into the field of `option` (null: none), and marks a size
    // field that breaks the pixel size rule as warned about.
    void focus(const gallery::Option *option);

    // PushButton10_Click: the colour dialog, then the swatch and "Background Color".
    void changeColor();
    // PushButton5_Click: the folder picker, then the output folder field.
    void chooseOutputFolder();

private:
    void store(const gallery::Option &option);

    OptionsPanel &m_panel;
    Services m_services;
    const gallery::OptionTable &m_table;
    QString m_desktopFolder;
    SizeFieldGuard *m_sizeGuard;
};

} // namespace app
