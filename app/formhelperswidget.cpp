// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formhelperswidget.h"

#include "app/windowplacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace app {

namespace {

// Without autofill the widget does not paint its background role, so the new colour would not
// show.
void setBackground(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

bool takesSkinColour(const QWidget &widget)
{
    return qobject_cast<const QGroupBox *>(&widget) || qobject_cast<const QLabel *>(&widget)
           || qobject_cast<const QCheckBox *>(&widget)
           || qobject_cast<const QRadioButton *>(&widget);
}

// The frame around the window is known only once the window system has the window; before
// the first show, frameGeometry() leaves it out.
QSize decorationOf(QWidget &window)
{
    // winId() creates the native window if there is none yet, so windowHandle() has a window whose
    // margins it can report; if it is still null, no decoration is counted.
    window.winId();
    const QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins()
                                                   : QMargins();
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize minimumOf(const QWidget &window)
{
    // Each side takes the larger of the layout's hint and the set minimum: a hint of 200×100 with
    // a minimum of 150×120 gives 200×120.
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

void setFrame(QWidget &window, const QRect &frame, const QSize &decoration)
{
    // For a window, resize() takes the client size while move() places the frame's corner, so the
    // decoration comes off the size only; the resize is skipped when the size already matches.
    if (frame.size() != window.size() + decoration)
        window.resize(frame.size() - decoration);
    window.move(frame.topLeft());
}

} // namespace

void centerForm(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize decoration = decorationOf(window);
    setFrame(window,
             placeFrame(screen->geometry(), screen->availableGeometry(),
                        window.size() + decoration, minimumOf(window) + decoration),
             decoration);
}

void restoreForm(QWidget &window, const QRect &placement)
{
    // The screen is the one under the stored rectangle's centre; when none lies there, as after a
    // monitor is removed, the primary screen is used.
    QScreen *screen = QGuiApplication::screenAt(placement.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize decoration = decorationOf(window);
    setFrame(window,
             restoreFrame(screen->availableGeometry(),
                          QRect(placement.topLeft(), placement.size() + decoration),
                          minimumOf(window) + decoration),
             decoration);
}

void applySkin(QWidget &form, const QString &programFolder)
{
    const QFileInfo skin(programFolder + QLatin1String("/x/o.cjs"));
    if (!skin.isFile() || skin.isHidden())
        return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    setBackground(form, buttonFace);
    // findChildren searches recursively, so widgets inside group boxes and other containers are
    // coloured too.
    const QList<QWidget *> children = form.findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (takesSkinColour(*child))
            setBackground(*child, buttonFace);
    }
}

QString withMnemonic(const QString &caption, QChar letter)
{
    QString marked = caption;
    // Ampersands already in the caption are doubled so they show literally, and every index found
    // below refers to this escaped text.
    marked.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The letter that starts a word, where there is one: "Clear Entire &List".
    qsizetype at = -1;
    // Word-initial match, case-insensitive: for "Clear Entire List" and 'l', the 'l' at index 1 is
    // skipped and the one at index 13 is chosen.
    for (qsizetype i = 0; i < marked.size() && at < 0; ++i) {
        if (marked.at(i).toLower() == letter.toLower() && (i == 0 || marked.at(i - 1) == u' '))
            at = i;
    }
    // Otherwise any occurrence is taken: "Images" with 'g' marks index 3, giving "Ima&ges".
    if (at < 0)
        at = marked.indexOf(letter, 0, Qt::CaseInsensitive);
    // A letter missing from the caption stops debug builds; other builds return the escaped
    // caption with no mnemonic.
    Q_ASSERT_X(at >= 0, "withMnemonic", qPrintable(caption));
    return at < 0 ? marked : marked.insert(at, QLatin1Char('&'));
}

// Outside a dialog no button is a default one, so auto-default only makes Return press the
// focused button.
void pressButtonsOnReturn(QWidget &window)
{
    const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setAutoDefault(true);
}

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    // Consecutive pairs are linked: {a, b, c} sets a→b, then b→c; fewer than two widgets link
    // nothing.
    QWidget *previous = nullptr;
    for (QWidget *next : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace app
