// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowmenuswidget.h"

#include "app/messages.h"
#include "core/product.h"
#include "pictures/libraryversions.h"
#include "platform/messageboxes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace app {
namespace {

// The platform's keys for `key`; some platforms give Save As none, and then it takes the
// usual Ctrl+Shift+S.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key)
{
    // Platforms may give a standard key no binding; only Save As gets a fallback, and any other
    // key then stays without one.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty() && key == QKeySequence::SaveAs)
        keys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    return keys;
}

QAction *addCommand(QMenu &menu, const char *text, const std::function<void()> &run,
                    QKeySequence::StandardKey key = QKeySequence::UnknownKey)
{
    QAction *action = menu.addAction(QString::fromUtf8(text));
    // UnknownKey means the command is in the menu with no shortcut.
    if (key != QKeySequence::UnknownKey) {
        action->setShortcuts(standardKeys(key));
        // The keys work anywhere in the window that holds the menu bar, not only while the menu is
        // open.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The menu is the context object, so the connection goes away with the menu.
    QObject::connect(action, &QAction::triggered, &menu, run);
    return action;
}

void buildFileMenu(QMenuBar &bar, const WindowMenuCommands &commands)
{
    QMenu *file = bar.addMenu(QString::fromUtf8(kMenuFile));
    file->setObjectName(QStringLiteral("FileMenu"));
    addCommand(*file, kNewGallery, commands.newGallery, QKeySequence::New);
    addCommand(*file, kOpenGallery, commands.openGallery, QKeySequence::Open);
    QMenu *recent = file->addMenu(QString::fromUtf8(kOpenRecent));
    recent->setObjectName(QStringLiteral("OpenRecentMenu"));
    // Filled each time it opens, so it always lists what the settings hold now.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, commands] {
        // Drops the previous opening's entries so they do not pile up.
        recent->clear();
        const QStringList paths = commands.recentGalleries();
        for (const QString &path : paths) {
            QAction *entry = recent->addAction(path);
            // Each entry holds its own copy of the path and of openRecent.
            QObject::connect(entry, &QAction::triggered, recent,
                             [open = commands.openRecent, path] { open(path); });
        }
        recent->setEnabled(true);
    });
    // At build time, the submenu is enabled only when the list holds entries.
    recent->setEnabled(!commands.recentGalleries().isEmpty());
    addCommand(*file, kSaveGalleryAs, commands.saveGalleryAs, QKeySequence::SaveAs);
    file->addSeparator();
    addCommand(*file, kOpenGalleryFolder, commands.openGalleryFolder);
    file->addSeparator();
    QAction *quit = addCommand(*file, kQuit, commands.quit, QKeySequence::Quit);
    // QuitRole lets Qt move the command to the platform's usual place, such as the macOS
    // application menu.
    quit->setMenuRole(QAction::QuitRole);
}

void buildEditMenu(QMenuBar &bar, const WindowMenuCommands &commands)
{
    QMenu *edit = bar.addMenu(QString::fromUtf8(kMenuEdit));
    edit->setObjectName(QStringLiteral("EditMenu"));
    // The same actions as the list's own menu: their keys, names and states are one.
    edit->addActions({commands.list.undo, commands.list.redo});
    edit->addSeparator();
    edit->addActions({commands.list.edit, commands.list.remove, commands.list.readWords});
    for (QPushButton *button : commands.listButtons) {
        // The copy is needed because remove() changes the string in place. Dropping '&' keeps the
        // button's Alt letter from being claimed again in the menu.
        QAction *press = edit->addAction(QString(button->text()).remove(QLatin1Char('&')));
        // Runs the button's click(), so the button's own connections do the work.
        QObject::connect(press, &QAction::triggered, button, &QPushButton::click);
    }
    edit->addSeparator();
    addCommand(*edit, kSelectAll, commands.selectAll, QKeySequence::SelectAll);
}

} // namespace

QMenuBar *buildWindowMenus(QWidget &window, const WindowMenuCommands &commands)
{
    // Parented to `window`, which deletes it.
    auto *bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    buildFileMenu(*bar, commands);
    buildEditMenu(*bar, commands);
    QMenu *help = bar->addMenu(QString::fromUtf8(kMenuHelp));
    help->setObjectName(QStringLiteral("HelpMenu"));
    addCommand(*help, kKeyboardShortcuts, commands.showShortcuts);
    QAction *about = addCommand(*help, kAbout, commands.showAbout);
    // AboutRole lets Qt move the command to the platform's usual place.
    about->setMenuRole(QAction::AboutRole);
    return bar;
}

void showShortcuts(platform::MessageBoxes &messages)
{
    // Each arg() fills the lowest-numbered place marker left, so the text's markers take the keys
    // in this loop's order: New, Open, Save As, Quit, Undo, Redo, Select All.
    QString text = QString::fromUtf8(kShortcutsText);
    for (QKeySequence::StandardKey key :
         {QKeySequence::New, QKeySequence::Open, QKeySequence::SaveAs, QKeySequence::Quit,
          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        text = text.arg(standardKeys(key).value(0).toString(QKeySequence::NativeText));
    messages.plain(QString::fromLatin1(core::kProductName), text);
}

void showAbout(platform::MessageBoxes &messages)
{
    // The version fills kAboutText. The details hold kAboutLibraries and then one library per
    // line.
    messages.plainWithDetails(QString::fromLatin1(core::kProductName),
                              QString::fromUtf8(kAboutText).arg(QStringLiteral(ALBRIVO_VERSION)),
                              QString::fromUtf8(kAboutLibraries) + QLatin1Char('\n')
                                  + pictures::libraryVersions().join(QLatin1Char('\n')),
                              {});
}

} // namespace app
