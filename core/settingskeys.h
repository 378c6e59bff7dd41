// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the settings live, and the keys that are not gallery options (those are declared
// with their options in gallery/optiontable.cpp). Users' stored galleries are found by these
// exact names, so they stay byte for byte (pinned by SettingsKeys.NamesAreExact).
namespace core {

constexpr char kSettingsApplication[] = "Tarnwick";
constexpr char kSettingsSection[] = "Albrivo";

constexpr char kKeyImages[] = "Images";
// What "Images" holds: per row the path, kFieldSeparator, the title, kFieldSeparator, the
// caption and kRowSeparator (imagelist/imagelistcodec.h).
constexpr char kFieldSeparator[] = "||MySeparator12||";
constexpr char kRowSeparator[] = "||MySeparator23||";
constexpr char kKeyShowAgain[] = "ShowAgain";
// Where the main window was when it last closed: "x y width height" (app/windowplacement.h).
// Absent until the first close; the window then opens centred.
constexpr char kKeyWindowPlacement[] = "Window Placement";

// The last gallery documents opened or saved, newest first, one path a line; absent until a
// document is first opened, so the settings of a user who keeps none stay as they were.
constexpr char kKeyRecentGalleries[] = "Recent Galleries";

// "Images" defaults to the empty text (an empty list); the splash shows unless "ShowAgain"
// holds something other than the number 0.
constexpr int kDefaultShowAgain = 0;

} // namespace core
