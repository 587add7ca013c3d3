#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QObject>
#include <QString>

class ZListWithStateType;

// The property-panel face of a choice a display shows or hides, such as the statistic beside a
// digits display's value: a check box and a choice list. It keeps a copy that follows the value at
// each metadata request and each write, and announces every change with SignalListWithStateChanged
// only, which its owner applies. The value is the owner's and not owned; the adapter has no parent
// and its owner deletes it. Main thread.
class PropertyListTypeWithStateAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(ZListType Statistic READ GetStatistic WRITE SetStatistic)

public:
    // Empty display names take the shipped texts.
    PropertyListTypeWithStateAdapter(ZListWithStateType* value, const QString& statisticName,
        const QString& visibleName, const QString& category);

    bool GetVisible() const { return mVisible; }
    void SetVisible(bool visible);
    ZListType GetStatistic() const;
    // Takes only the index: the texts stay the owner's.
    void SetStatistic(const ZListType& statistic);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

signals:
    void SignalListWithStateChanged();

private:
    void Synchronise();
    void CopyToValue();

    ZListWithStateType* mValue;
    QString mStatisticName;
    QString mVisibleName;
    QString mCategory;
    ZListType mList;
    bool mVisible = false;
};
