// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"

#include <QString>

namespace gallery {

enum class InputProblem { None, BlankTitle, BlankDescription, TooFewImages, NotNumeric };

// The outcome of the checks the build makes before it writes anything.
struct InputCheck
{
    InputProblem problem = InputProblem::None;
    // The option the problem is about, so that the window can put the focus there and the
    // command line can name its flag; null for the list and when ok().
    const Option *option = nullptr;

    bool ok() const { return problem == InputProblem::None; }
    // The exact message to show; empty when ok().
    QString message() const;

    friend bool operator==(const InputCheck &, const InputCheck &) = default;
};

constexpr int kMinimumImages = 5;

// Title, description, number of rows, then every size of `table` in table order (by
// pixelSize) that the build uses: the preview sizes count only while previews do not keep
// the pictures' own size. The first problem wins.
InputCheck checkInput(const GalleryOptions &options, int rowCount,
                      const OptionTable &table = galleryOptionTable());

} // namespace gallery
