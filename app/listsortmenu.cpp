// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/listsortmenu.h"

#include "imagelist/imagelistview.h"
#include "imagelist/listtexts.h"
#include "imagelist/sortcommands.h"

#include <QAction>
#include <QMenu>

namespace app {

QMenu *installListSortMenu(imagelist::ImageListView &list, imagelist::SortCommands &sorts)
{
    using imagelist::SortOrder;
    // Parented to the list, which then owns and deletes the menu.
    auto *menu = new QMenu(QString::fromUtf8(imagelist::kSortMenu), &list);
    menu->setObjectName(QStringLiteral("SortMenu"));
    for (SortOrder order : {SortOrder::DateTaken, SortOrder::DateTakenNewestFirst,
                            SortOrder::FileName, SortOrder::FileNameZToA}) {
        QAction *action = menu->addAction(imagelist::sortOrderName(order));
        // With sorts as the context object, the connection ends when sorts is destroyed.
        QObject::connect(action, &QAction::triggered, &sorts, [&sorts, &list, order] {
            sorts.sort(order);
            // The busy pointer only while a date order is still reading; sorted() restores the
            // normal one.
            if (sorts.isReadingDates())
                list.setCursor(Qt::BusyCursor);
        });
    }
    QObject::connect(&sorts, &imagelist::SortCommands::sorted, &list,
                     [&list] { list.unsetCursor(); });
    auto *separator = new QAction(&list);
    separator->setSeparator(true);
    // The separator and then the submenu go after the list's existing actions.
    list.addActions({separator, menu->menuAction()});
    return menu;
}

} // namespace app
