// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "imagelist/imageentry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cli {

// The options given on the command line after "build"; unset ones keep what the
// defaults or the stored state say.
struct BuildArguments
{
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> thumbnailWidth;
    std::optional<QString> thumbnailHeight;
    std::optional<QString> previewWidth;
    std::optional<QString> previewHeight;
    bool disableImageDimension = false;
    std::optional<std::int32_t> backgroundColor;
    std::optional<gallery::PageStyle> pageStyle;
    std::optional<pictures::OutputFormat> pictureFormat;
    std::optional<int> pictureQuality;
    bool keepProportions = false;
    std::optional<QString> outputFolder;
    std::optional<QString> listFile;
    bool fromSettings = false;
    std::optional<int> jobs;
    bool open = false;
    bool help = false;
    bool fullRebuild = false; // make every picture again, changed or not
    bool overwrite = false;   // replace files in the folder that the builds did not make
    QStringList images;
};

struct ParsedBuildArguments
{
    BuildArguments arguments;
    QString error; // empty when the arguments were understood
};

// args are the words after "build".
ParsedBuildArguments parseBuildArguments(const QStringList &args);

// "N" (the colour value, red in the low byte) or "#RRGGBB"; nullopt otherwise.
std::optional<std::int32_t> parseBackgroundColor(const QString &text);

// Lays the given arguments over a starting point (defaults or stored state).
void applyBuildArguments(const BuildArguments &arguments, gallery::GalleryOptions &options);

extern const char kBuildUsage[];

} // namespace cli
