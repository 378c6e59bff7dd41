// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/storedoptions.h"

namespace gallery {

OptionValue readStoredOption(const core::SettingsStore &store, const Option &option,
                             const QString &desktopFolder)
{
    const QString key = option.keyText();
    switch (option.kind) {
    case OptionKind::Text:
    case OptionKind::PixelSize:
        // Both text kinds read with the option's own text fallback. std::get throws if that
        // fallback does not hold a QString.
        return store.read(key, std::get<QString>(option.fallback));
    // An absent folder reads as the desktop folder passed in, not as the table's fallback.
    case OptionKind::Folder: return store.read(key, desktopFolder);
    // An absent or non-numeric value yields an empty optional, which compares unequal to 1 and so
    // reads as off.
    case OptionKind::OnOff:
        // The window treats every value but 1 as clear, so the option does too.
        return store.readWholeNumber(key) == 1;
    // Any whole number is taken as a colour, with no range check.
    case OptionKind::Colour: return store.readWholeNumber(key).value_or(std::get<int>(option.fallback));
    case OptionKind::Number: {
        const std::optional<int> number = store.readWholeNumber(key);
        // The bounds are inclusive. With lowest 1 and highest 100, a stored 150 gives the
        // fallback.
        return number && *number >= option.lowest && *number <= option.highest
                   ? *number
                   : std::get<int>(option.fallback);
    }
    case OptionKind::Choice: {
        const std::optional<int> number = store.readWholeNumber(key);
        // A choice is an index from 0 to choices.size() - 1.
        return number && *number >= 0 && *number < option.choices.size()
                   ? *number
                   : std::get<int>(option.fallback);
    }
    }
    // This is reached only for a kind the switch does not list.
    return option.fallback;
}

GalleryOptions readGalleryOptions(const core::SettingsStore &store, const QString &desktopFolder,
                                  const OptionTable &table)
{
    GalleryOptions options;
    for (const Option *option : table)
        options.set(*option, readStoredOption(store, *option, desktopFolder));
    return options;
}

QString storedText(const OptionValue &value)
{
    // Anything neither text nor on/off is taken to be an int. std::get throws for any other
    // alternative.
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *on = std::get_if<bool>(&value))
        return *on ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(std::get<int>(value));
}

} // namespace gallery
