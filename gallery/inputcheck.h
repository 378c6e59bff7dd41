// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"

#include <QString>

namespace gallery {

enum class InputProblem { None, BlankTitle, BlankDescription, TooFewImages, NotNumeric };

// The option a problem belongs to, so that the window can put the focus there.
enum class InputField {
    None,
    Title,
    Description,
    ImageList,
    ThumbnailWidth,
    ThumbnailHeight,
    PreviewWidth,
    PreviewHeight
};

// The outcome of the checks the build makes before it writes anything.
struct InputCheck
{
    InputProblem problem = InputProblem::None;
    InputField field = InputField::None;

    bool ok() const { return problem == InputProblem::None; }
    // The exact message to show; empty when ok().
    QString message() const;

    friend bool operator==(const InputCheck &, const InputCheck &) = default;
};

constexpr int kMinimumImages = 5;

// Title, description, number of rows, then the four sizes (by pixelSize), first problem
// wins.
InputCheck checkInput(const GalleryOptions &options, int rowCount);

} // namespace gallery
