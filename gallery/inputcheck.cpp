// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/inputcheck.h"

#include "gallery/buildmessages.h"
#include "gallery/pixelsize.h"
#include "pictures/picturelimits.h"

namespace gallery {

namespace {

// A box is checked as a whole, whether pictures are stretched to it or fitted inside: most
// pictures reach at least one of its sides, so a box beyond the limits fails nearly every
// picture, and only once the pictures are being made.
InputCheck checkBox(QSize box, const Option &width, const Option &height,
                    pictures::OutputFormat format)
{
    const pictures::PictureLimits limits;
    const int side = pictures::largestSide(format, limits);
    const auto tooLong = [&](int value) {
        return QStringLiteral("%1 is more than %2 pixels, the most a %3 picture can have")
            .arg(value)
            .arg(side)
            .arg(pictures::outputFormatName(format));
    };
    if (box.width() > side)
        return {InputProblem::SizeTooLarge, &width, tooLong(box.width())};
    if (box.height() > side)
        return {InputProblem::SizeTooLarge, &height, tooLong(box.height())};
    if (qint64(box.width()) * box.height() > limits.maxPixels)
        return {InputProblem::SizeTooLarge, &height,
                QStringLiteral("%1 x %2 is more than %3 pixels, the most a picture can have")
                    .arg(box.width())
                    .arg(box.height())
                    .arg(limits.maxPixels)};
    return {};
}

} // namespace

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
    case InputProblem::SizeTooLarge:
        return QString::fromLatin1(kSizeCannotBeWritten);
    case InputProblem::NoOutputFolder:
        return QString::fromLatin1(kForgotOutputFolder);
    }
    return {};
}

QString InputCheck::detailSentence() const
{
    if (detail.isEmpty() || !option)
        return {};
    return option->keyText() + QLatin1String(": ") + detail + QLatin1Char('.');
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
        if (const QString problem = pixelSizeProblem(options.text(*size)); !problem.isEmpty())
            return {InputProblem::NotNumeric, size, problem};
    }
    const auto format = options.choice<pictures::OutputFormat>(option::pictureFormat);
    InputCheck box = checkBox(thumbnailSize(options), option::thumbnailWidth,
                              option::thumbnailHeight, format);
    if (const std::optional<QSize> preview = previewSize(options); box.ok() && preview)
        box = checkBox(*preview, option::previewWidth, option::previewHeight, format);
    if (!box.ok())
        return box;
    if (options.text(option::outputFolder).trimmed().isEmpty())
        return {InputProblem::NoOutputFolder, &option::outputFolder};
    return {};
}

} // namespace gallery
