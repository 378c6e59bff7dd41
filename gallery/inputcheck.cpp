// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/inputcheck.h"

#include "gallery/buildmessages.h"
#include "gallery/pixelsize.h"

namespace gallery {

QString InputCheck::message() const
{
    switch (problem) {
    case InputProblem::None:
        return {};
    case InputProblem::BlankTitle:
        return QString::fromLatin1(kForgotTitle);
    case InputProblem::BlankDescription:
        return QString::fromLatin1(kForgotDescription);
    case InputProblem::TooFewImages:
        return QString::fromLatin1(kTooFewImages);
    case InputProblem::NotNumeric:
        return QString::fromLatin1(kMustBeNumeric);
    }
    return {};
}

InputCheck checkInput(const GalleryOptions &options, int rowCount, const OptionTable &table)
{
    if (options.text(option::title).trimmed().isEmpty())
        return {InputProblem::BlankTitle, &option::title};
    if (options.text(option::description).trimmed().isEmpty())
        return {InputProblem::BlankDescription, &option::description};
    if (rowCount < kMinimumImages)
        return {InputProblem::TooFewImages, nullptr};
    // Sizes are checked once here, so a build never stops half-way over a typing error; a
    // size the build ignores (greyed out in the window) cannot stop it.
    for (const Option *size : table) {
        if (size->kind != OptionKind::PixelSize)
            continue;
        if (size->unusedWhen && options.isOn(*size->unusedWhen))
            continue;
        if (!pixelSize(options.text(*size)))
            return {InputProblem::NotNumeric, size};
    }
    return {};
}

} // namespace gallery
