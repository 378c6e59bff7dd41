// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts the image list shows to the user; they must stay exactly as they are.
namespace imagelist {

constexpr char kColumnImagePath[] = "Image Path";
constexpr char kColumnTitle[] = "Title (Above Image)";
constexpr char kColumnCaption[] = "Caption (Below Image)";
constexpr char kListToolTip[] = "Drag and drop files here. Double-click item to remove it. "
                                "Move bar to right and out of window to reveal full names.";

// The "Add Image File(s)" command.
constexpr char kAddFilesTitle[] = "Add File(s) - Hold Ctrl or Shift to select multiple files";
// Two choices, the pictures first: every extension of pictures::kPictureExtensions, then
// every file.
constexpr char kAddFilesFilter[] =
    "Supported Image Files (*.jpeg;*.jpg;*.bmp;*.gif;*.dib;*.png;*.wmf;*.emf);;All files (*)";

// The "Add All File(s) In Folder" command and the output folder button. The two lone CRs
// give one empty line between the question and the hint.
constexpr char kExtensionPrompt[] = "Enter file extension to load:\r\r"
                                    "(* for all files, txt for all txt files, doc for all doc "
                                    "files, etc.)";
constexpr char kExtensionDefault[] = "jpg";
constexpr char kSelectFolder[] = "Please select folder:";
// %1 the patterns asked for ("*.png", "*.jpg or *.png"), %2 the chosen folder.
constexpr char kNoFilesFound[] = "No files matching %1 were found in %2.";
constexpr char kUndecodableNamesSkipped[] =
    "%1 file name(s) could not be read in this system's encoding and were skipped.";

// The title and caption editor.
constexpr char kCaptionDialogTitle[] = "Edit Title and Caption";
constexpr char kFileNameLabel[] = "Filename:";
constexpr char kTitleLabel[] = "Image Title:";
constexpr char kCaptionLabel[] = "Caption:";
constexpr char kSaveButton[] = "Save";
constexpr char kCancelButton[] = "Cancel";
constexpr char kBlankTitleWarning[] = "You must select first an image text.";

// Handler names stamped into error reports.
constexpr char kAddFilesHandler[] = "PushButton1_Click";
constexpr char kEditHandler[] = "PushButton2_Click";
constexpr char kAddFolderHandler[] = "PushButton3_Click";
constexpr char kClearListHandler[] = "PushButton6_Click";
constexpr char kClearTitlesHandler[] = "PushButton7_Click";
constexpr char kClearCaptionsHandler[] = "PushButton8_Click";
constexpr char kMoveDownHandler[] = "PushButton11_Click";
constexpr char kMoveUpHandler[] = "PushButton12_Click";
constexpr char kSaveHandler[] = "PushButton2_Click";
constexpr char kCancelHandler[] = "PushButton3_Click";

} // namespace imagelist
