// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

namespace gallery {

// style.css of the modern pages, written once per gallery and shared by every page: the
// chosen background with text and link colours that contrast with it (textColours), a
// grid of thumbnails as wide as the window allows, previews that shrink to fit, and a
// strip of thumbnails that scrolls sideways instead of widening the page. `fitted`: the
// thumbnails keep their own proportions, so their heights differ, and the labels of a row
// line up at the bottom of its tallest cell. `clips`: some images are clips, whose
// thumbnails carry a play mark and whose pages play them.
QString modernStyleSheet(std::int32_t background, const QSize &thumbnail, bool fitted = false,
                         bool clips = false);

} // namespace gallery
