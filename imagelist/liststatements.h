// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of the list commands' statements, in the order each handler runs them. An
// error report names the statement that failed; support reads these numbers, so a new
// statement gets a new number at the end instead of renumbering the others.
namespace imagelist {

// "Add Image File(s)" (PushButton1_Click).
enum AddFilesStatement : int {
    kAskForFiles = 1,
    kAppendFiles = 2,
};

// "Add All File(s) In Folder" (PushButton3_Click).
enum AddFolderStatement : int {
    kAskForExtension = 1, // nothing follows an empty answer
    kAskForFolder = 2,    // nothing follows a cancelled picker
    kStartWalk = 3,       // hourglass and busy progress bar
    kWalkFolder = 4,
    kAppendFolderFiles = 5, // only when the walk was not abandoned
    kEndWalk = 6,
    kReportUndecodable = 7,
    kReportNothingFound = 8, // only when a finished walk added nothing
};

// "Edit Title and Caption" (PushButton2_Click).
enum EditStatement : int {
    kRunEditor = 1,
};

// "Clear Entire List" (PushButton6_Click).
enum ClearListStatement : int {
    kClearRows = 1,
};

// "Clear All Titles" (PushButton7_Click) and "Clear All Captions" (PushButton8_Click):
// the one statement runs once per row.
enum ClearTextsStatement : int {
    kClearRowText = 1,
};

// The editor's "Save" (Form2, PushButton2_Click).
enum SaveStatement : int {
    kWarnBlankTitle = 1, // with kFocusTitle, instead of the rest
    kFocusTitle = 2,
    kStoreTitle = 3,
    kStoreCaption = 4,
    kClearEditor = 5,
    kCloseSaved = 6,
};

// The editor's "< Previous" and "Next >" (Form2, PushButton4_Click and PushButton5_Click):
// an edited row is stored first with the statements of "Save" (kWarnBlankTitle to
// kStoreCaption), then the neighbouring row is shown.
enum StepStatement : int {
    kShowRow = 7,
};

// The editor's "Cancel" (Form2, PushButton3_Click).
enum CancelStatement : int {
    kCloseCancelled = 1,
};

} // namespace imagelist
