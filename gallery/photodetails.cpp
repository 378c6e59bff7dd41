// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/photodetails.h"

#include "pictures/photometadata.h"

namespace gallery {

namespace {

// The parts that are not blank, joined by a middle dot.
QString joined(std::initializer_list<QString> parts)
{
    // simplified() trims and collapses white space, so a part made only of spaces counts as blank.
    // For example, "Canon", "" and " 50mm " give "Canon · 50mm".
    QStringList kept;
    for (const QString &part : parts) {
        const QString text = part.simplified();
        if (!text.isEmpty())
            kept << text;
    }
    return kept.join(QString::fromUtf8(" \u00b7 "));
}

} // namespace

QStringList photoDetails(const pictures::PhotoMetadata &metadata)
{
    QStringList lines;
    // An invalid time, or one that came from the file's modification time, adds no line.
    if (metadata.taken.isValid() && !metadata.takenFromFile)
        lines << metadata.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    for (const QString &line :
         {joined({metadata.camera, metadata.lens}),
          joined({metadata.focalLength, metadata.exposureTime, metadata.aperture, metadata.iso})}) {
        // A group whose parts were all blank joins to an empty string and is left out.
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace gallery
