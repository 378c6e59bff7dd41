// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace platform {
class ErrorSink;
class FileDialogs;
class FolderPicker;
class MessageBoxes;
class TextPrompt;
} // namespace platform

namespace imagelist {

class FolderWalkObserver;
class ImageList;
class PhotoWordsFill;

// The three ways of filling the list: the file-open dialog, a whole folder tree filtered
// by extension, and files and folders dropped onto the list.
//
// Folder commands collect every row first and append them with one change at the end,
// so the list is never half-filled, also when the observer abandons the walk. Files are
// never opened or tested when added. Names that cannot be turned into a usable path are
// skipped and reported in one message at the end of the command.
// UI thread only; the seams must outlive the commands.
class AddCommands
{
public:
    // A command uses only the seams it needs: addImageFiles the file dialogs,
    // addAllFilesInFolder the prompt, the folder picker and the observer, addDropped the
    // observer. Message boxes (skipped names) and the error sink may be null.
    struct Seams
    {
        platform::FileDialogs *fileDialogs = nullptr;
        platform::TextPrompt *prompt = nullptr;
        platform::FolderPicker *folderPicker = nullptr;
        platform::MessageBoxes *messageBoxes = nullptr;
        platform::ErrorSink *errors = nullptr; // the "Application Error" box
        FolderWalkObserver *observer = nullptr;
        PhotoWordsFill *words = nullptr; // told of every row added; may be null
    };

    AddCommands(ImageList &list, const Seams &seams);

    // "Add Image File(s)": every chosen path appended unchanged, in the dialog's order.
    void addImageFiles();
    // "Add All File(s) In Folder": asks for one or more extensions and a folder, then adds
    // every picture of that tree whose name matches "*." + one of them, and says so when
    // there was none.
    void addAllFilesInFolder();
    // Files and folders dropped onto the list, as local paths in the dropped order: a
    // file is added as it is, a folder with every file of its tree.
    void addDropped(const QStringList &paths);

private:
    void reportUndecodable(int count);
    void appendRows(const QStringList &paths);

    ImageList &m_list;
    Seams m_seams;
};

} // namespace imagelist
