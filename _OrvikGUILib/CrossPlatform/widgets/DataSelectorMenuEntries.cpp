/*
 * Fills selector menus with checkable actions that report through one shared QSignalMapper.
 * Triggering an action calls the mapper, which emits the text or number stored for it, and the
 * same value is kept as the action's data. ClearMappedMenu takes both the mappings and the actions
 * away before a menu is filled again.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorMenuEntries.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "framework/core/format/LabelTexts.h"

#include <QMenu>
#include <QSignalMapper>
#include <QUuid>

namespace DataSelectorMenuEntries {

QString MenuText(const QString& text)
{
    // replace works in place, so the copy leaves the caller's text alone; "A&B" becomes "A&&B",
    // which the menu draws as "A&B".
    QString doubled = text;
    return doubled.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void ClearMappedMenu(QMenu* menu, QSignalMapper* mapper)
{
    for (QAction* action : menu->actions()) {
        // setMapping connected this signal to the mapper and removeMappings does not cut that
        // connection, so it is cut here.
        QObject::disconnect(action, &QObject::destroyed, mapper, nullptr);
        mapper->removeMappings(action);
    }
    menu->clear();
}

namespace {
QAction* AddCheckable(QMenu* menu, QSignalMapper* mapper, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    // The overload without arguments finds the mapping by the signal's sender, so the action must
    // be the direct sender.
    QObject::connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    return action;
}
} // namespace

QAction* AddMapped(QMenu* menu, QSignalMapper* mapper, const QString& text, const QString& mapping)
{
    QAction* action = AddCheckable(menu, mapper, text);
    action->setData(mapping);
    mapper->setMapping(action, mapping);
    return action;
}

QAction* AddMapped(QMenu* menu, QSignalMapper* mapper, const QString& text, int mapping)
{
    QAction* action = AddCheckable(menu, mapper, text);
    action->setData(mapping);
    mapper->setMapping(action, mapping);
    return action;
}

void AddSourceEntries(
    QMenu* menu, QSignalMapper* mapper, const ZDataSummary& summary, const QUuid& current, bool twoLine)
{
    for (int g = 0; g < summary.GetCount(); ++g) {
        const ZDataSummary* group = summary.GetEntry(g);
        for (int i = 0; group && i < group->GetCount(); ++i) {
            const ZDataSummary* entry = group->GetEntry(i);
            // Entries of another kind are skipped, and a null group ends the inner loop at once.
            ZData::IDataSource* source = entry && entry->GetKind() == ZDataSummary::DataSourceKind
                ? entry->GetDataSource()
                : nullptr;
            if (!source)
                continue;
            // Units come from sensors and users as much as names do.
            const QString text = MenuText(
                BuildMeasurementLabel(source->GetLongName(), source->GetUnitName(), twoLine, false));
            // setChecked emits toggled but not triggered, so filling the menu does not set off the
            // mapper.
            AddMapped(menu, mapper, text, source->GetEUID().toString())
                ->setChecked(source->GetEUID() == current);
        }
    }
}

} // namespace DataSelectorMenuEntries
