// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/option.h"

#include <QString>

#include <map>
#include <type_traits>

namespace gallery {

// Which pages a build writes. Stored as its number; Classic is the table pages with
// bitmaps, Modern the responsive UTF-8 pages with a shared style sheet.
enum class PageStyle : int { Classic = 0, Modern = 1 };
// Whether modern galleries carry pictures for high-density screens.
enum class HighDensity : int { On = 0, Off = 1 };

// The values of a gallery's options (everything about a gallery except its image list),
// read by the option they belong to. An option that was never set has its fallback; the
// folder's is empty until a reader supplies the desktop folder. Sizes are kept as the text
// the user typed; the build checks and converts them. A plain value: copy it freely.
class GalleryOptions
{
public:
    QString text(const Option &option) const;    // Text, Folder, PixelSize
    bool isOn(const Option &option) const;       // OnOff
    int number(const Option &option) const;      // Number, Choice, Colour
    template <typename Enum>
    Enum choice(const Option &option) const
    {
        static_assert(std::is_enum_v<Enum>);
        return static_cast<Enum>(number(option));
    }
    const OptionValue &value(const Option &option) const;

    // The value must be of the option's kind (a QString for the text kinds, a bool for
    // OnOff, an int or enum for the rest).
    void set(const Option &option, OptionValue value);
    void set(const Option &option, const QString &text) { set(option, OptionValue(text)); }
    template <typename Enum, typename = std::enable_if_t<std::is_enum_v<Enum>>>
    void set(const Option &option, Enum value)
    {
        set(option, OptionValue(static_cast<int>(value)));
    }

private:
    std::map<QString, OptionValue> m_values; // by key; only the options that were set
};

} // namespace gallery
