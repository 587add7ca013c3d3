#pragma once
#include <QMap>
#include <QStringList>

class QMenu;

// The check entries of the check-list buttons: one checkable entry per name, ticked as the map says,
// in the entry menu that the pop-up embeds; the pop-up is sized to the entry menu plus a 3 pixel rim
// (none around an empty menu). Main thread.
namespace CheckListEntries {

void Rebuild(QMenu* entryMenu, QMenu* popupMenu, const QStringList& names, const QMap<int, bool>& checks,
    const QString& entryObjectName);

} // namespace CheckListEntries
