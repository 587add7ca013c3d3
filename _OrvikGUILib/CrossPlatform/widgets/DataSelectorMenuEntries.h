#pragma once

#include <QString>

class QAction;
class QMenu;
class QSignalMapper;
class QUuid;
class ZDataSummary;

// The entries that the data selectors' menus share: texts that keep their "&", actions mapped to an id
// or a unit code, and the measurement entries of a repository summary. Main thread only.
namespace DataSelectorMenuEntries {
// A menu would take a single "&" for a shortcut.
QString MenuText(const QString& text);
// Takes the mappings off before the actions go: a mapper that hears each of a thousand actions die
// looks each one up among all its senders.
void ClearMappedMenu(QMenu* menu, QSignalMapper* mapper);
// A checkable action whose trigger the mapper maps to the text or the number.
QAction* AddMapped(QMenu* menu, QSignalMapper* mapper, const QString& text, const QString& mapping);
QAction* AddMapped(QMenu* menu, QSignalMapper* mapper, const QString& text, int mapping);
// One entry per data source of the summary's groups, in order: its long name with its units, checked
// when it is the current source, mapped to its EUID as text.
void AddSourceEntries(
    QMenu* menu, QSignalMapper* mapper, const ZDataSummary& summary, const QUuid& current, bool twoLine);
} // namespace DataSelectorMenuEntries
