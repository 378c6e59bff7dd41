// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sizefieldguard.h"

#include "core/product.h"
#include "gallery/inputcheck.h"
#include "gallery/pixelsize.h"
#include "platform/messageboxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace app {

namespace {

// Only a move the user made leaves a field: Tab, a click, a shortcut. The focus that the
// warning box takes, and the focus that the check itself gives back to the field it
// warned about, are not; so a second bad field is checked only when the user leaves it,
// and two bad fields can never pull the focus to and fro.
bool leftByUser(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace

SizeFieldGuard::SizeFieldGuard(std::vector<Field> fields, platform::MessageBoxes &messages,
                               QObject *parent)
    : QObject(parent)
    , m_fields(std::move(fields))
    , m_messages(messages)
{
    for (const Field &field : m_fields) {
        QLineEdit *size = field.edit;
        size->installEventFilter(this);
        connect(size, &QLineEdit::textChanged, this, [this, size] { unmarkWhenFixed(size); });
    }
}

bool SizeFieldGuard::guards(const QObject *watched) const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [watched](const Field &field) { return field.edit == watched; });
}

void SizeFieldGuard::markIfBad(QLineEdit *field)
{
    if (guards(field) && !gallery::pixelSize(field->text()))
        markWarned(field);
}

bool SizeFieldGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && guards(watched)
        && leftByUser(static_cast<QFocusEvent *>(event)->reason())) {
        auto *field = static_cast<QLineEdit *>(watched);
        const auto warned = m_warned.constFind(field);
        if (!gallery::pixelSize(field->text())
            && (warned == m_warned.cend() || *warned != field->text()))
            refuseLeave(field);
        return false;
    }
    return swallowsClick(watched, event);
}

// A click that takes the focus away reaches its widget only after the focus has moved,
// so the refusal is known before the click is delivered and can stop it there.
void SizeFieldGuard::refuseLeave(QLineEdit *field)
{
    if (m_refused)
        return;
    m_refused = field;
    qApp->installEventFilter(this);
    // Checked once the focus has settled, never from inside the focus change itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lifted before the warning, whose own button must take clicks; a release of
            // the swallowed click arriving later finds its button not pressed.
            const QPointer<QLineEdit> left = std::exchange(m_refused, nullptr);
            qApp->removeEventFilter(this);
            if (left)
                checkNumeric(left);
        },
        Qt::QueuedConnection);
}

bool SizeFieldGuard::swallowsClick(QObject *watched, QEvent *event) const
{
    if (!m_refused || !watched->isWidgetType() || watched == m_refused)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

void SizeFieldGuard::checkNumeric(QLineEdit *field)
{
    if (gallery::pixelSize(field->text()))
        return;
    markWarned(field);
    const auto guarded = std::find_if(m_fields.begin(), m_fields.end(),
                                      [field](const Field &f) { return f.edit == field; });
    const gallery::InputCheck check{gallery::InputProblem::NotNumeric,
                                    guarded != m_fields.end() ? guarded->option : nullptr,
                                    gallery::pixelSizeProblem(field->text())};
    m_messages.warningWithDetails(QString::fromLatin1(core::kProductName), check.message(),
                                  check.detailSentence(), QString());
    field->setFocus(Qt::OtherFocusReason);
}

void SizeFieldGuard::markWarned(QLineEdit *field)
{
    m_warned.insert(field, field->text());
    if (isMarked(*field))
        return;
    field->setProperty("sizeProblem", true);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #d00000; }"));
}

void SizeFieldGuard::unmarkWhenFixed(QLineEdit *field)
{
    if (!isMarked(*field) || !gallery::pixelSize(field->text()))
        return;
    m_warned.remove(field);
    field->setProperty("sizeProblem", false);
    field->setStyleSheet(QString());
}

bool SizeFieldGuard::isMarked(const QLineEdit &field)
{
    return field.property("sizeProblem").toBool();
}

} // namespace app
