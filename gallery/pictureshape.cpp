// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pictureshape.h"

#include "gallery/storedoptions.h"

namespace gallery {

QString pictureShape(const GalleryOptions &options, const OptionTable &table)
{
    QStringList parts;
    // The parts follow the table's order, so reordering the table changes every recorded text.
    for (const Option *option : table) {
        if (!option->shapesPictures)
            continue;
        const OptionValue &value = options.value(*option);
        // An option's own shapeText wins. Otherwise the option adds "key value" only when it
        // differs from its fallback, so defaults add nothing and an all-default build gives an
        // empty text.
        const QString part = option->shapeText
                                 ? option->shapeText(options)
                                 : (value == option->fallback
                                        ? QString()
                                        : option->keyText() + QLatin1Char(' ') + storedText(value));
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1String(", "));
}

} // namespace gallery
