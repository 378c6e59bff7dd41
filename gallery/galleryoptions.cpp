// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryoptions.h"

namespace gallery {

namespace {

bool holdsText(OptionKind kind)
{
    return kind == OptionKind::Text || kind == OptionKind::Folder
           || kind == OptionKind::PixelSize;
}

// Any kind that is neither text nor OnOff (Number, Choice, Colour) must hold an int, the same
// split that number() assumes.
bool fits(const Option &option, const OptionValue &value)
{
    if (holdsText(option.kind))
        return std::holds_alternative<QString>(value);
    if (option.kind == OptionKind::OnOff)
        return std::holds_alternative<bool>(value);
    return std::holds_alternative<int>(value);
}

} // namespace

const OptionValue &GalleryOptions::value(const Option &option) const
{
    const auto it = m_values.find(option.keyText());
    // A key that was never set yields the option's own fallback, so the reference points either
    // into the map or at the option.
    return it == m_values.end() ? option.fallback : it->second;
}

QString GalleryOptions::text(const Option &option) const
{
    Q_ASSERT(holdsText(option.kind));
    return std::get<QString>(value(option));
}

bool GalleryOptions::isOn(const Option &option) const
{
    Q_ASSERT(option.kind == OptionKind::OnOff);
    return std::get<bool>(value(option));
}

int GalleryOptions::number(const Option &option) const
{
    Q_ASSERT(!holdsText(option.kind) && option.kind != OptionKind::OnOff);
    return std::get<int>(value(option));
}

void GalleryOptions::set(const Option &option, OptionValue value)
{
    Q_ASSERT(fits(option, value));
    // The assert stops a mismatch in debug builds; in release builds the value is dropped, so the
    // map only ever holds values the getters can read.
    if (!fits(option, value))
        return;
    // Keyed by keyText(), so setting an option again replaces its earlier value.
    m_values.insert_or_assign(option.keyText(), std::move(value));
}

} // namespace gallery
