// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The places an error report names (core/errorreport.h words them): a window and the
// handler of the button or key that ran the failing statement. Support recognises them
// from screenshots, so they stay byte for byte as they are; ReportPlaces.NamesAreExact
// pins each one. Every layer reports, so they live here, below all of them.
namespace core {

constexpr char kMainForm[] = "Form1";    // the main window
constexpr char kCaptionForm[] = "Form2"; // the title and caption editor

// Handlers of the main window.
constexpr char kAddFilesHandler[] = "PushButton1_Click";
constexpr char kEditHandler[] = "PushButton2_Click";
constexpr char kAddFolderHandler[] = "PushButton3_Click";
constexpr char kBuildHandler[] = "PushButton4_Click";
constexpr char kChooseFolderHandler[] = "PushButton5_Click";
constexpr char kClearListHandler[] = "PushButton6_Click";
constexpr char kClearTitlesHandler[] = "PushButton7_Click";
constexpr char kClearCaptionsHandler[] = "PushButton8_Click";
constexpr char kChooseColorHandler[] = "PushButton10_Click";
constexpr char kMoveDownHandler[] = "PushButton11_Click";
constexpr char kMoveUpHandler[] = "PushButton12_Click";

// Handlers of the caption editor.
constexpr char kSaveHandler[] = "PushButton2_Click";
constexpr char kCancelHandler[] = "PushButton3_Click";
constexpr char kPreviousHandler[] = "PushButton4_Click";
constexpr char kNextHandler[] = "PushButton5_Click";

} // namespace core
