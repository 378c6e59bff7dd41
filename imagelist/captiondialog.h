// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class ErrorSink;
class MessageBoxes;
} // namespace platform

namespace imagelist {

class ImageList;

// The title and caption editor ("Form2") for one row of the list.
//
// Shows the row's path for reference, its title and its caption; "Save" writes the title
// and the caption back exactly as typed, refusing a title that is blank. Captions are
// stored with CR LF line breaks, as the gallery pages write them. Cancel and the close
// box leave the row as it was. Modal; made anew for each opening.
class CaptionDialog : public QDialog
{
    Q_OBJECT

public:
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

private:
    void buildLayout();
    void save();
    void cancel();

    ImageList &m_list;
    int m_position;
    platform::MessageBoxes &m_messageBoxes;
    platform::ErrorSink *m_errors;
    QLineEdit *m_path;        // Text1
    QLineEdit *m_title;       // Text4
    QPlainTextEdit *m_caption; // Text10
    QPushButton *m_save;      // PushButton2
    QPushButton *m_cancel;    // PushButton3
};

} // namespace imagelist
