// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the application shell shows in its own boxes. They are part of
// what users see and what support recognises, so they stay byte for byte as they are.
namespace app {

constexpr char kApplicationErrorCaption[] = "Application Error";
// The check box of a build's report; ticked, the later reports wait for the build's end.
constexpr char kShowOtherFailuresAtEnd[] = "Show the other failures of this build at the end";
// The box that shows them: "3 other failures of this build." and the reports to unfold.
constexpr char kOtherFailure[] = "other failure of this build.";
constexpr char kOtherFailures[] = "other failures of this build.";
// Under the progress bar: "Making 12 of 2,030 — about 30 s left" (UTF-8, an em dash).
constexpr char kMakingPictures[] = "Making %1 of %2";
constexpr char kTimeLeft[] = " \xE2\x80\x94 about %1 left";
constexpr char kCancelBuild[] = "Cancel";
constexpr char kStopAndClose[] = "A gallery is being made. Stop and close?";
// %1: the list's file and the system's reason ("No space left on device").
constexpr char kListNotSavedText[]
    = "The image list could not be saved (%1). The file keeps the list as it was last saved; "
      "it is saved again at the next change.";

// The menu bar. The buttons answer Alt with A, C, D, E, F, H, L, S, T and U, which leaves
// "File" only its I and "Help" its P; "Edit" has no letter of its own left, and every one of
// its commands has a key or a button.
constexpr char kMenuFile[] = "F&ile";
constexpr char kMenuEdit[] = "Edit";
constexpr char kMenuHelp[] = "Hel&p";
constexpr char kNewGallery[] = "New Gallery";
constexpr char kOpenGallery[] = "Open Gallery\u2026";
constexpr char kOpenRecent[] = "Open Recent";
constexpr char kSaveGalleryAs[] = "Save Gallery As\u2026";
constexpr char kOpenGalleryFolder[] = "Open Gallery Folder in Browser";
constexpr char kQuit[] = "Quit";
constexpr char kSelectAll[] = "Select All";
constexpr char kKeyboardShortcuts[] = "Keyboard Shortcuts";
constexpr char kAbout[] = "About Albrivo";
// The Keyboard Shortcuts box: one line a key, %1 the platform's names of the keys in order
// (New, Open, Save As, Quit, Undo, Redo, Select All).
constexpr char kShortcutsText[]
    = "%1\tNew Gallery\n%2\tOpen Gallery\n%3\tSave Gallery As\n%4\tQuit\n"
      "%5\tUndo the list's last step\n%6\tRedo it\n%7\tSelect every row\n"
      "Delete\tRemove the selected rows\nAlt+Left, Alt+Right\tPrevious and next row in the "
      "title and caption editor\nEsc\tCancel the build\n"
      "Alt and a button's underlined letter\tPress that button";
// The About box: the version, then one line per picture library ("libwebp 1.2.4").
constexpr char kAboutText[] = "Albrivo %1\n\nTurns a list of pictures into a photo gallery of "
                              "static HTML pages.";
constexpr char kAboutLibraries[] = "Pictures are read and written with:";


// Galleries as documents. The window title names the gallery: "Trip to Porto — Albrivo".
constexpr char kWindowTitleWithGallery[] = "%1 \u2014 Albrivo";
constexpr char kGalleryFilter[]
    = "Albrivo galleries (*.albrivo);;Gallery folders (index.html;.albrivo-gallery)";
constexpr char kGalleryDocumentFilter[] = "Albrivo galleries (*.albrivo)";
constexpr char kNewGalleryPrompt[] = "Title of the new gallery:";
constexpr char kUntitledGallery[] = "Gallery";
// %1 the file or folder and the reason.
constexpr char kGalleryNotOpened[] = "The gallery %1 could not be opened: %2";
constexpr char kGalleryNotSaved[] = "The gallery could not be saved as %1: %2";
constexpr char kNoGalleryInFolder[] = "the folder holds no gallery made from a document";
// %1 the folder, %2 the document that is gone, %3 where it was made again.
constexpr char kGalleryRecreated[]
    = "The gallery document %2 is gone. The gallery was made again from the record in %1, "
      "with its list, titles, captions and options, and saved as %3.";
constexpr char kDocumentNotSavedText[]
    = "The gallery could not be saved (%1). The file keeps the gallery as it was last saved; "
      "it is saved again at the next change.";

} // namespace app
