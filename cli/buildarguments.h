// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/inputcheck.h"
#include "gallery/optiontable.h"
#include "imagelist/imageentry.h"
#include "imagelist/listsort.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace cli {

// The options given on the command line after "build"; unset ones keep what the
// defaults or the stored state say.
struct BuildArguments
{
    // The gallery options given, in table order. An on/off option can only be turned on.
    std::vector<std::pair<const gallery::Option *, gallery::OptionValue>> options;
    std::optional<QString> listFile;
    bool fromSettings = false;
    // Where the gallery starts: a saved gallery (an argument ending with ".albrivo"), or the
    // record in a gallery's folder; at most one of them and --from-settings.
    std::optional<QString> document;
    std::optional<QString> fromGalleryFolder;
    std::optional<int> jobs;
    bool open = false;
    bool help = false;
    bool fullRebuild = false; // make every picture again, changed or not
    // Replace files in the folder that the builds did not make, and another gallery there.
    bool overwrite = false;
    std::optional<imagelist::SortOrder> sort; // of every image, from wherever it came
    QStringList images;

    // The value given for `option`, or nullopt when it was not given.
    std::optional<gallery::OptionValue> given(const gallery::Option &option) const;
};

struct ParsedBuildArguments
{
    BuildArguments arguments;
    QString error; // empty when the arguments were understood
};

// args are the words after "build"; every option of `table` is offered by its flag.
ParsedBuildArguments parseBuildArguments(const QStringList &args,
                                         const gallery::OptionTable &table
                                         = gallery::galleryOptionTable());

// "N" (the colour value, red in the low byte) or "#RRGGBB"; nullopt otherwise.
std::optional<std::int32_t> parseBackgroundColor(const QString &text);

// The line that refuses an input: the message, and for a size the flag before it and the
// detail after it: --preview-width: Must be numeric value. "wide" is not a whole number ...
QString inputProblemText(const gallery::InputCheck &check);

// Lays the given arguments over a starting point (defaults or stored state).
void applyBuildArguments(const BuildArguments &arguments, gallery::GalleryOptions &options);

// The usage text of "albrivo build", listing every offered option of `table`.
QByteArray buildUsage(const gallery::OptionTable &table = gallery::galleryOptionTable());

} // namespace cli
