// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts the image list shows to the user; they must stay exactly as they are.
namespace imagelist {

constexpr char kColumnImagePath[] = "Image Path";
constexpr char kColumnTitle[] = "Title (Above Image)";
constexpr char kColumnCaption[] = "Caption (Below Image)";
constexpr char kListToolTip[] = "Drag and drop files here. Double-click item to remove it. "
                                "Move bar to right and out of window to reveal full names.";
// Shown in the empty list (UTF-8: an ellipsis).
constexpr char kEmptyListHint[] = "Drop photos here, or use Add Image File(s)\u2026";

// The "Add Image File(s)" command.
constexpr char kAddFilesTitle[] = "Add File(s) - Hold Ctrl or Shift to select multiple files";
// Three choices, the pictures first, then the pictures and clips, then every file;
// pictureFileFilter() (filenamerules.h) puts the extensions between the parentheses.
constexpr char kAddFilesPictures[] = "Supported Image Files";
constexpr char kAddFilesPicturesAndClips[] = "Photos and videos";
constexpr char kAddFilesAll[] = "All files (*)";

// The "Add All File(s) In Folder" command and the output folder button. The two lone CRs
// give one empty line between the question and the hint.
constexpr char kExtensionPrompt[] = "Enter file extension to load:\r\r"
                                    "(* for all files, txt for all txt files, doc for all doc "
                                    "files, etc.)";
constexpr char kExtensionDefault[] = "jpg";
constexpr char kSelectFolder[] = "Please select folder:";
// %1 the patterns asked for ("*.png", "*.jpg or *.png"), %2 the chosen folder.
constexpr char kNoFilesFound[] = "No files matching %1 were found in %2.";
// Said under the list when the folder command left out files that are neither pictures nor
// clips; %1 how many, %2 the first few names ("IMG_1.xmp, notes.pdf, ...").
constexpr char kNoticeNotPicturesSkipped[] = "Skipped %1 file(s) that are not pictures: %2";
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
constexpr char kPreviousButton[] = "< Previous";
constexpr char kNextButton[] = "Next >";
// Escape with a title or caption typed and not stored.
constexpr char kDiscardEditsQuestion[] = "Discard changes to the title and caption?";
constexpr char kLoadingPreview[] = "Loading the picture\u2026";
constexpr char kNoPreview[] = "No preview: %1";

// Undo and redo: the menu entries, the names of the steps and what the status line under
// the list says after a removal or a clear. "%1 — %2 to undo" is UTF-8 (an em dash).
constexpr char kUndoNamed[] = "Undo \"%1\"";
constexpr char kUndoPlain[] = "Undo";
constexpr char kRedoNamed[] = "Redo \"%1\"";
constexpr char kRedoPlain[] = "Redo";
constexpr char kEditRowAction[] = "Edit title and caption\u2026";
constexpr char kRemoveRowAction[] = "Remove";
constexpr char kStepAddFiles[] = "Add Image File(s)";
constexpr char kStepAddFolder[] = "Add All File(s) In Folder";
constexpr char kStepDrop[] = "Drop File(s)";
constexpr char kStepRemove[] = "Remove %1";
constexpr char kNoticeRemoved[] = "Removed %1";
constexpr char kStepRemoveRows[] = "Remove %1 rows";
constexpr char kNoticeRemovedRows[] = "Removed %1 rows";
constexpr char kStepMoveUp[] = "Move Up";
constexpr char kStepMoveDown[] = "Move Down";
constexpr char kStepDrag[] = "Move %1";
constexpr char kStepDragRows[] = "Move %1 rows";
constexpr char kStepClearList[] = "Clear Entire List";
constexpr char kNoticeClearedList[] = "Cleared %1 row(s)";
constexpr char kStepClearTitles[] = "Clear All Titles";
constexpr char kNoticeClearedTitles[] = "Cleared all titles";
constexpr char kStepClearCaptions[] = "Clear All Captions";
constexpr char kNoticeClearedCaptions[] = "Cleared all captions";
constexpr char kStepEdit[] = "Edit %1";
// The list's Sort menu; a sort's step and notice name the order it sorted in.
constexpr char kSortMenu[] = "Sort";
constexpr char kSortDateTaken[] = "Date Taken";
constexpr char kSortDateTakenNewestFirst[] = "Date Taken (Newest First)";
constexpr char kSortFileName[] = "File Name";
constexpr char kSortFileNameZToA[] = "File Name (Z to A)";
constexpr char kStepSort[] = "Sort by %1";
constexpr char kNoticeSorted[] = "Sorted by %1";
constexpr char kUndoHint[] = "%1 \u2014 %2 to undo";

// Titles and captions read from the photos: the command (the list's menu and the offer under
// the list), its undo step, its progress line (%1 rows read, %2 rows in all) and what the line
// under the list says when added photos carry words that were not read.
constexpr char kReadWordsCommand[] = "Read Titles and Captions from Photos";
constexpr char kReadWordsProgress[] = "Reading titles and captions: %1 of %2";
constexpr char kReadWordsCancel[] = "Cancel";
constexpr char kNoticeWordsInPhotos[] = "The added photos carry titles or captions.";

} // namespace imagelist
