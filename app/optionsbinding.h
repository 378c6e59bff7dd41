// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/inputcheck.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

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

class MultiLineFieldWidget;
class OptionsPanel;

// The behaviour of the option fields. The fields are the only copy of the options: every
// change of a field's text is written under its key at once (one write per keystroke),
// the dimension option greys the preview size and is stored on every click, the colour
// and the output folder buttons run their commands, the page style is stored on every
// choice, and a size field that is left for
// another control is checked by the pixel size rule.
//
// A size field is refused to be left once per bad value: "Must be numeric value." is shown,
// the focus goes back and the field is framed in red until it holds a size. The click that
// left it is swallowed, so a command button clicked out of a bad field does not also run
// (one warning, no build); leaving it again with the same value is let through, and the
// command's own check (Start's) speaks for itself. UI thread only.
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

    OptionsBinding(OptionsPanel &panel, Services services, QObject *parent = nullptr);

    // Puts the stored options into the fields through the controls, so that their
    // reactions run: the texts are written back and a stored dimension option of 1 greys
    // the preview size. An absent output folder becomes `desktopFolder`.
    void restore(const QString &desktopFolder);

    // The options as the fields hold them now.
    gallery::GalleryOptions options() const;

    // Puts the keyboard focus into the field that an input problem is about, and marks a
    // size field that breaks the pixel size rule as warned about.
    void focus(gallery::InputField field);

    // The red frame of a size field whose bad value was warned about.
    static bool isMarked(const QLineEdit &field);

    // PushButton10_Click: the colour dialog, then the swatch and "Background Color".
    void changeColor();
    // PushButton5_Click: the folder picker, then the output folder field.
    void chooseOutputFolder();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void persist(QLineEdit *field, const char *key);
    void persist(MultiLineFieldWidget *field, const char *key);
    void applyDimensionOption(bool ticked);
    void storePageStyle(int index);
    void persistPictureOptions();
    void checkNumeric(QLineEdit *field);
    void refuseLeave(QLineEdit *field);
    bool swallowsClick(QObject *watched, QEvent *event) const;
    bool isSizeField(const QObject *watched) const;
    void markWarned(QLineEdit *field);
    void unmarkWhenFixed(QLineEdit *field);

    OptionsPanel &m_panel;
    Services m_services;
    // The field being refused to be left while its check waits to run.
    QPointer<QLineEdit> m_refused;
    // Per size field, the bad value last warned about.
    QHash<const QLineEdit *, QString> m_warned;
};

} // namespace app
