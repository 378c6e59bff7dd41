// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The messages of the gallery build's input checks and its end. Users know them word for
// word, so they stay as they are; BuildMessages.TextsAreExact pins each one.
namespace gallery {

constexpr char kForgotTitle[] = "You forgot to input Gallery Title.";
constexpr char kForgotDescription[] = "You forgot to input Gallery Description.";
constexpr char kTooFewImages[] = "You must have at least 5 images.";
constexpr char kMustBeNumeric[] = "Must be numeric value.";
constexpr char kForgotOutputFolder[] = "You forgot to input Output Folder.";
constexpr char kSizeCannotBeWritten[] = "No picture of this size can be written.";
constexpr char kDone[] = "Done.";

// A build into the folder of another gallery (othergallery.h): the folder, its title and
// pages, then the question and the number of its files.
constexpr char kOtherGallery[] = "The folder %1 holds the gallery \"%2\" (%3 pages).";
constexpr char kReplaceOtherGallery[]
    = "Replace it with this gallery? Its %1 files will be removed.";

} // namespace gallery
