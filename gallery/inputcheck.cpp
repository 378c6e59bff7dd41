// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/inputcheck.h"

#include "gallery/buildmessages.h"
#include "gallery/pixelsize.h"

#include <utility>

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

InputCheck checkInput(const GalleryOptions &options, int rowCount)
{
    if (options.title.trimmed().isEmpty())
        return {InputProblem::BlankTitle, InputField::Title};
    if (options.description.trimmed().isEmpty())
        return {InputProblem::BlankDescription, InputField::Description};
    if (rowCount < kMinimumImages)
        return {InputProblem::TooFewImages, InputField::ImageList};
    // Sizes are checked once here, so a build never stops half-way over a typing error.
    const std::pair<const QString &, InputField> sizes[] = {
        {options.thumbnailWidth, InputField::ThumbnailWidth},
        {options.thumbnailHeight, InputField::ThumbnailHeight},
        {options.previewWidth, InputField::PreviewWidth},
        {options.previewHeight, InputField::PreviewHeight},
    };
    for (const auto &[text, field] : sizes) {
        if (!pixelSize(text))
            return {InputProblem::NotNumeric, field};
    }
    return {};
}

} // namespace gallery
