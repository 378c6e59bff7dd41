// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the application shell shows in its own boxes. They are part of
// what users see and what support recognises, so they stay byte for byte as they are.
namespace app {

constexpr char kApplicationErrorCaption[] = "Application Error";
// %1: the list's file and the system's reason ("No space left on device").
constexpr char kListNotSavedText[]
    = "The image list could not be saved (%1). The file keeps the list as it was last saved; "
      "it is saved again at the next change.";

} // namespace app
