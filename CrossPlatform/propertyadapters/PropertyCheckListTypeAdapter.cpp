/*
 * Presents a display's statistics choice as two rows. Reads take their values from the choice on
 * demand, and writes go straight into it before the change signal is emitted, so a listener
 * already finds the new state there.
 */
#include "CrossPlatform/propertyadapters/PropertyCheckListTypeAdapter.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include "framework/core/language/ZResourceManager.h"

PropertyCheckListTypeAdapter::PropertyCheckListTypeAdapter(ZCheckListWithStateType* choice,
    const QString& listName, const QString& visibleName, const QString& category)
    : mChoice(choice)
    , mListName(listName.isEmpty() ? ZResourceManager::GetString(10138) : listName)
    , mVisibleName(visibleName.isEmpty() ? ZResourceManager::GetString(10139) : visibleName)
    , mCategory(category)
{
    ZCheckListType::RegisterMetaType();
}

bool PropertyCheckListTypeAdapter::GetStatisticsVisible() const
{
    return mChoice && mChoice->mState;
}

void PropertyCheckListTypeAdapter::SetStatisticsVisible(bool visible)
{
    if (mChoice)
        mChoice->mState = visible;
    // Emitted without comparing old and new, and also when there is no choice, so a listener must
    // cope with a signal that brings no change.
    emit SignalCheckListWithStateChanged();
}

ZCheckListType PropertyCheckListTypeAdapter::GetStatisticsList() const
{
    // Without a choice the row gets a default-constructed list.
    ZCheckListType list;
    if (mChoice) {
        list.mNames = mChoice->mNames;
        list.mChecks = mChoice->mChecks;
    }
    return list;
}

void PropertyCheckListTypeAdapter::SetStatisticsList(const ZCheckListType& list)
{
    if (mChoice)
        mChoice->mChecks = list.mChecks;
    emit SignalCheckListWithStateChanged();
}

QString PropertyCheckListTypeAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data = CommonMetaData(propertyName, mCategory);
    data.SetEnabled(true);
    // A name that is neither of the two rows keeps the common attributes and gets no display name.
    if (propertyName == QLatin1String("StatisticsVisible"))
        data.SetDisplayName(mVisibleName);
    else if (propertyName == QLatin1String("StatisticsList"))
        data.SetDisplayName(mListName);
    return data.ToXml();
}
