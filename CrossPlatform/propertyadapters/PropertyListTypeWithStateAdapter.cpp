/*
 * Shows a list value with an on/off state as two properties, working on a local copy. Synchronise
 * pulls the owner's value into the copy, at construction and before each metadata answer;
 * CopyToValue pushes an edit back and signals it. The setters compare with the copy, not with the
 * owner's value.
 */
#include "CrossPlatform/propertyadapters/PropertyListTypeWithStateAdapter.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

#include "framework/core/language/ZResourceManager.h"

PropertyListTypeWithStateAdapter::PropertyListTypeWithStateAdapter(ZListWithStateType* value,
    const QString& statisticName, const QString& visibleName, const QString& category)
    : QObject(nullptr)
    , mValue(value)
    , mStatisticName(statisticName)
    , mVisibleName(visibleName)
    , mCategory(category)
{
    ZListType::RegisterMetaType();
    Synchronise();
    // Only empty names are replaced; the category is used as given, even when empty.
    if (mStatisticName.isEmpty())
        mStatisticName = ZResourceManager::GetString(10138);
    if (mVisibleName.isEmpty())
        mVisibleName = ZResourceManager::GetString(10139);
}

void PropertyListTypeWithStateAdapter::Synchronise()
{
    if (!mValue)
        return;
    mList.SetNames(mValue->GetNames());
    mList.SetIndex(mValue->GetIndex());
    mList.SetFlags(mValue->GetFlags());
    mVisible = mValue->mState;
}

// Returns index and names without the flags that Synchronise copied.
ZListType PropertyListTypeWithStateAdapter::GetStatistic() const
{
    return ZListType(mList.GetIndex(), mList.GetNames());
}

void PropertyListTypeWithStateAdapter::SetVisible(bool visible)
{
    // An unchanged value ends here, so it causes no signal.
    if (visible == mVisible)
        return;
    mVisible = visible;
    CopyToValue();
}

void PropertyListTypeWithStateAdapter::SetStatistic(const ZListType& statistic)
{
    if (statistic.GetIndex() == mList.GetIndex())
        return;
    mList.SetIndex(statistic.GetIndex());
    CopyToValue();
}

// Writes only the fields that differ, then signals once, after both are in place, so a listener
// reads a consistent value. With a null value the edit stays in the copy and nothing is signalled.
void PropertyListTypeWithStateAdapter::CopyToValue()
{
    if (!mValue)
        return;
    if (mValue->GetIndex() != mList.GetIndex())
        mValue->SetIndex(mList.GetIndex());
    if (mValue->mState != mVisible)
        mValue->mState = mVisible;
    emit SignalListWithStateChanged();
}

QString PropertyListTypeWithStateAdapter::GetMetaData(const QString& propertyName)
{
    // Pulls in names, index and state the owner may have changed since the last request.
    Synchronise();
    ZPropertyMetaData data = PropertyAdapter::CommonMetaData(propertyName, mCategory);
    data.SetEnabled(true);
    if (propertyName == QLatin1String("Visible"))
        data.SetDisplayName(mVisibleName);
    else if (propertyName == QLatin1String("Statistic"))
        data.SetDisplayName(mStatisticName);
    return data.ToXml();
}
