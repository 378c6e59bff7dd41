// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/optionfield.h"

#include "app/colorswatchwidget.h"
#include "app/multilinefieldwidget.h"
#include "core/colorvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace app {

namespace {

// A check box may hold a two-way choice whose first choice is "on" (a choice rather than an
// on/off option where the option is on by default and the command line must be able to turn
// it off).
bool isOnOffChoice(const gallery::Option &option)
{
    // Both conditions must hold: a choice with two entries whose first is anything but "on" is
    // shown as a plain bool by the check box.
    return option.kind == gallery::OptionKind::Choice && option.choices.size() == 2
        && option.choices.front() == QLatin1String("on");
}

} // namespace

void prepareField(QWidget &field, const gallery::Option &option)
{
    // Only spin boxes need fitting to the option, so any other widget is left as it is.
    if (auto *spin = qobject_cast<QSpinBox *>(&field))
        spin->setRange(option.lowest, option.highest);
}

// The variant type follows the widget: QString for both text fields, int for a combo position, a
// spin value or a colour, and bool or int for a check box depending on isOnOffChoice.
gallery::OptionValue fieldValue(const QWidget &field, const gallery::Option &option)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(&field))
        return line->text();
    if (const auto *lines = qobject_cast<const MultiLineFieldWidget *>(&field))
        return lines->text();
    if (const auto *box = qobject_cast<const QCheckBox *>(&field)) {
        if (isOnOffChoice(option))
            return box->isChecked() ? 0 : 1;
        return box->isChecked();
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(&field))
        return combo->currentIndex();
    if (const auto *spin = qobject_cast<const QSpinBox *>(&field))
        return spin->value();
    // The colour is kept as an int made by core::colorValue, and showValue reverses this with
    // core::colorFromValue.
    if (const auto *swatch = qobject_cast<const ColorSwatchWidget *>(&field))
        return int(core::colorValue(swatch->color()));
    // A widget of any other type stops debug builds here; release builds return the option's
    // fallback.
    Q_ASSERT_X(false, "fieldValue", option.key);
    return option.fallback;
}

// std::get throws std::bad_variant_access unless `value` holds the type that fieldValue gives for
// this widget, so values should come from fieldValue or from stored options of the same kind. A
// widget of any other type shows nothing.
void showValue(QWidget &field, const gallery::Option &option, const gallery::OptionValue &value)
{
    if (auto *line = qobject_cast<QLineEdit *>(&field))
        line->setText(std::get<QString>(value));
    else if (auto *lines = qobject_cast<MultiLineFieldWidget *>(&field))
        lines->setText(std::get<QString>(value));
    else if (auto *box = qobject_cast<QCheckBox *>(&field))
        box->setChecked(isOnOffChoice(option) ? std::get<int>(value) == 0 : std::get<bool>(value));
    else if (auto *combo = qobject_cast<QComboBox *>(&field))
        combo->setCurrentIndex(std::get<int>(value));
    else if (auto *spin = qobject_cast<QSpinBox *>(&field))
        spin->setValue(std::get<int>(value));
    else if (auto *swatch = qobject_cast<ColorSwatchWidget *>(&field))
        swatch->setColor(core::colorFromValue(std::get<int>(value)));
}

void whenFieldChanges(QWidget &field, QObject *context, std::function<void()> changed)
{
    // QLineEdit::textChanged also fires when showValue sets the text, so restoring writes each
    // text back. The description's textChangedTo fires only on the user's edits. Qt drops each
    // connection when `context` is destroyed.
    if (auto *line = qobject_cast<QLineEdit *>(&field))
        QObject::connect(line, &QLineEdit::textChanged, context, changed);
    else if (auto *lines = qobject_cast<MultiLineFieldWidget *>(&field))
        QObject::connect(lines, &MultiLineFieldWidget::textChangedTo, context, changed);
    else if (auto *box = qobject_cast<QCheckBox *>(&field))
        QObject::connect(box, &QCheckBox::toggled, context, changed);
    else if (auto *combo = qobject_cast<QComboBox *>(&field))
        QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
    else if (auto *spin = qobject_cast<QSpinBox *>(&field))
        QObject::connect(spin, &QSpinBox::valueChanged, context, changed);
}

} // namespace app
