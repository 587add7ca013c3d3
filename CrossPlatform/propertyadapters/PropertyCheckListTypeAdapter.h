#pragma once
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

class ZCheckListWithStateType;

// The property-panel face of a display's statistics choice: which statistics it shows and whether
// it shows them at all. The choice is the display's and not owned; the display deletes the adapter and
// applies each change when told through SignalCheckListWithStateChanged. Main thread.
class PropertyCheckListTypeAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(bool StatisticsVisible READ GetStatisticsVisible WRITE SetStatisticsVisible)
    Q_PROPERTY(ZCheckListType StatisticsList READ GetStatisticsList WRITE SetStatisticsList)

public:
    // Empty display names take the shipped texts.
    PropertyCheckListTypeAdapter(ZCheckListWithStateType* choice, const QString& listName,
        const QString& visibleName, const QString& category);

    bool GetStatisticsVisible() const;
    void SetStatisticsVisible(bool visible);
    ZCheckListType GetStatisticsList() const;
    // Takes only the ticks: the entry names stay the display's.
    void SetStatisticsList(const ZCheckListType& list);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalCheckListWithStateChanged();

private:
    ZCheckListWithStateType* mChoice;
    QString mListName;
    QString mVisibleName;
    QString mCategory;
};
