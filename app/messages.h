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

} // namespace app
