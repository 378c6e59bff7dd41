// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/optiontable.h"

#include <QString>

namespace gallery {

enum class InputProblem {
    None,
    BlankTitle,
    BlankDescription,
    TooFewImages,
    NotNumeric,     // a size that breaks the pixel rule (pixelsize.h)
    SizeTooLarge,   // a size no picture of the chosen format can have
    NoOutputFolder, // a blank folder would put the gallery wherever the program runs
};

// The outcome of the checks the build makes before it writes anything.
struct InputCheck
{
    InputProblem problem = InputProblem::None;
    // The option the problem is about, so that the window can put the focus there and the
    // command line can name its flag; null for the list and when ok().
    const Option *option = nullptr;
    // For a size: what is wrong with the value and the limit it breaks, to follow the
    // field's name, such as: 16384 is more than 16383 pixels, the most a WebP picture can
    // have. Empty for the other problems.
    QString detail = {};

    bool ok() const { return problem == InputProblem::None; }
    // The exact message to show; empty when ok().
    QString message() const;
    // The detail as a sentence after the option's name ("Preview Width: ..."), for the
    // window's box below message(); empty without detail.
    QString detailSentence() const;

    friend bool operator==(const InputCheck &, const InputCheck &) = default;
};

constexpr int kMinimumImages = 5;

// Title, description, number of rows, every size of `table` in table order (by pixelSize)
// that the build uses, then whether the thumbnail and preview sizes are sizes a picture of
// the chosen format can have, then the output folder. The preview sizes count only while
// previews do not keep the pictures' own size. The first problem wins.
InputCheck checkInput(const GalleryOptions &options, int rowCount,
                      const OptionTable &table = galleryOptionTable());

} // namespace gallery
