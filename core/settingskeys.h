// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the settings live and the keys they are stored under. Earlier versions wrote
// these exact names, and users' stored galleries are found by them, so they stay byte
// for byte (pinned by SettingsKeys.NamesAreExact).
namespace core {

constexpr char kSettingsApplication[] = "Tarnwick";
constexpr char kSettingsSection[] = "Albrivo";

constexpr char kKeyTitle[] = "Title";
constexpr char kKeyDescription[] = "Description";
constexpr char kKeyThumbnailHeight[] = "Thumbnail Height";
constexpr char kKeyThumbnailWidth[] = "Thumbnail Width";
constexpr char kKeyPreviewWidth[] = "Preview Width";
constexpr char kKeyPreviewHeight[] = "Preview Height";
constexpr char kKeyOutputFolder[] = "Output Folder";
constexpr char kKeyDisableFullImage[] = "Disable Full Image";
constexpr char kKeyBackgroundColor[] = "Background Color";
constexpr char kKeyPageStyle[] = "Page Style";
constexpr char kKeyPictureFormat[] = "Picture Format";
constexpr char kKeyPictureQuality[] = "Picture Quality";
constexpr char kKeyKeepProportions[] = "Keep Proportions";
constexpr char kKeyImages[] = "Images";
constexpr char kKeyShowAgain[] = "ShowAgain";

// Defaults when a key is absent. "Title", "Description" and "Images" default to the empty
// text; "Output Folder" to the desktop folder, which only the platform knows.
constexpr char kDefaultThumbnailHeight[] = "75";
constexpr char kDefaultThumbnailWidth[] = "100";
constexpr char kDefaultPreviewWidth[] = "640";
constexpr char kDefaultPreviewHeight[] = "480";
constexpr int kDefaultDisableFullImage = 0;
constexpr int kDefaultBackgroundColor = 16777215; // white
constexpr int kDefaultPageStyle = 0;              // classic pages
constexpr int kDefaultPictureFormat = 0;          // BMP
constexpr int kDefaultPictureQuality = 85;
constexpr int kDefaultKeepProportions = 0;        // stretched to the sizes
constexpr int kDefaultShowAgain = 0;

} // namespace core
