// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of the option buttons' statements, in the order each handler runs them. An
// error report names the statement that failed; support reads these numbers, so a new
// statement gets a new number at the end instead of renumbering the others.
namespace app {

// "Change Color" (PushButton10_Click).
enum ChangeColorStatement : int {
    kReadSwatchColor = 1, // the colour the dialog starts from
    kAskForColor = 2,     // the colour dialog
    kShowColor = 3,       // the swatch, the old colour when the dialog was cancelled
    kStoreColor = 4,      // "Background Color"
};

// "..." beside the output folder (PushButton5_Click).
enum ChooseFolderStatement : int {
    kAskForFolder = 1,        // the folder picker; nothing follows when it is cancelled
    kShowBusyPointer = 2,
    kShowFolder = 3,          // the output folder field, with one trailing separator
    kShowDefaultPointer = 4,
};

} // namespace app
