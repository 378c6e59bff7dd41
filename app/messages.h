// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the application shell shows in its own boxes. They are part of
// what users see and what support recognises, so they stay byte for byte as they are.
namespace app {

constexpr char kApplicationErrorCaption[] = "Application Error";

} // namespace app
