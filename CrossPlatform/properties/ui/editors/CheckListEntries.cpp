/*
 * Turns names and a tick map into checkable entries, then fixes the pop-up's size to fit them.
 */
#include "CrossPlatform/properties/ui/editors/CheckListEntries.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

#include <QAction>
#include <QMenu>

namespace CheckListEntries {

void Rebuild(QMenu* entryMenu, QMenu* popupMenu, const QStringList& names, const QMap<int, bool>& checks,
    const QString& entryObjectName)
{
    if (!entryMenu)
        return;
    entryMenu->hide();
    entryMenu->clear();
    for (int i = 0; i < names.size(); ++i) {
        auto* action = new QAction(EditorSupport::MenuEntryText(names.at(i)), entryMenu);
        action->setObjectName(entryObjectName);
        action->setCheckable(true);
        // The position in the names travels with the entry; the buttons read it back as the key
        // into their check map.
        action->setData(i);
        action->setChecked(checks.value(i, false));
        entryMenu->addAction(action);
    }
    const QSize hint = entryMenu->sizeHint();
    // A hint of 120 by 80 gives a fixed 123 by 83.
    const int rim = hint.isNull() ? 0 : 3;
    const QSize size = hint + QSize(rim, rim);
    popupMenu->setMinimumSize(size);
    popupMenu->setMaximumSize(size);
    entryMenu->show();
}

} // namespace CheckListEntries
