// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/option.h"

#include <functional>

class QObject;
class QWidget;

namespace app {

// How an option's value lives in the widget that edits it, whatever the option: a line
// edit or the description holds text, a check box on/off, a combo box a choice by its
// position, a spin box a number, the swatch a colour. These let the option binding treat
// every field alike, so a new option needs only its widget in the panel. UI thread only.

// Fits the widget to the option once: a spin box takes the option's range.
void prepareField(QWidget &field, const gallery::Option &option);
gallery::OptionValue fieldValue(const QWidget &field, const gallery::Option &option);
void showValue(QWidget &field, const gallery::Option &option, const gallery::OptionValue &value);
// Calls `changed` after every change of the field's value, for as long as `context` lives.
// The swatch has no such signal: the colour command stores it.
void whenFieldChanges(QWidget &field, QObject *context, std::function<void()> changed);

} // namespace app
