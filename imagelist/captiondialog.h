// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/previewimage.h"

#include <QDialog>
#include <QFutureWatcher>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class ErrorSink;
class MessageBoxes;
class StatementTrap;
} // namespace platform

namespace imagelist {

class ImageList;

// The title and caption editor ("Form2") for one row of the list at a time.
//
// Shows the row's path (read-only, for reference), a preview of its picture, its title and
// its caption; "Save" writes the title and the caption back exactly as typed, refusing a
// title that is blank, and closes. "< Previous" and "Next >" store an edited row the same
// way and go on to the neighbouring row without closing, selecting it in the list; each
// row stored is one undo step. Opened with several rows selected, they step through those
// rows only and leave them selected. Captions are stored with CR LF line breaks, as the gallery
// pages write them. Cancel and the close box leave the row as it was; Escape does too, but
// asks first when the title or the caption differ from the row. PageUp and Alt+Left press
// "< Previous", PageDown and Alt+Right "Next >".
//
// The preview is read on the global thread pool and shown when it arrives; a picture
// that cannot be read shows a short note instead. Closing never waits for it: a late
// result is dropped. Modal; made anew for each opening.
class CaptionDialog : public QDialog
{
    Q_OBJECT

public:
    // The preview fits this box.
    static constexpr QSize kPreviewBox{240, 180};

    CaptionDialog(ImageList &list, int position, platform::MessageBoxes &messageBoxes,
                  platform::ErrorSink *errors, QWidget *parent = nullptr);

    // "Edit Title and Caption": opens the editor for the selected row, or for the first
    // row when none is selected; does nothing on an empty list. Returns after it closed.
    // `prepare` runs on the new dialog just before it is shown (the window gives it its
    // pointer feedback there).
    static void editSelectedRow(ImageList &list, platform::MessageBoxes &messageBoxes,
                                platform::ErrorSink *errors, QWidget *parent,
                                const std::function<void(QDialog &)> &prepare = {});

    // The row that "Edit Title and Caption" opens: the selected one, else the first; 0
    // when the list is empty.
    static int rowToEdit(const ImageList &list);

    int position() const { return m_position; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    void addStepKeys();
    void showRow(int position);
    void showPreview();
    bool isEdited() const;
    bool store(platform::StatementTrap &trap);
    void save();
    void cancel();
    void step(int offset);

    ImageList &m_list;
    int m_position;
    const std::vector<int> m_steps; // the rows selected at the opening
    platform::MessageBoxes &m_messageBoxes;
    platform::ErrorSink *m_errors;
    QLineEdit *m_path;         // Text1
    QLineEdit *m_title;        // Text4
    QPlainTextEdit *m_caption; // Text10
    QPushButton *m_save;       // PushButton2
    QPushButton *m_cancel;     // PushButton3
    QPushButton *m_previous;   // PushButton4
    QPushButton *m_next;       // PushButton5
    QLabel *m_preview;
    QFutureWatcher<PreviewImage> m_previewLoad;
};

} // namespace imagelist
