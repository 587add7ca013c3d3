#include "CrossPlatform/graph/VNMultiRunDisplay.h"

#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int TrialKind = 2048;

void AddOrderedItem(QList<ZAvailableDataSetListItem>& items, ZCheckListWithStateType& list,
    const ZAvailableDataSetListItem& item, bool checked)
{
    for (int index = 0; index < items.size(); ++index) {
        if (items.at(index).mName == item.mName) {
            list.mChecks[index + 1] = checked;
            return;
        }
    }
    if (list.mNames.isEmpty())
        list.mNames << ZResourceManager::GetString(10446);
    int place = 0;
    while (place < items.size()
        && (items.at(place).mKind < item.mKind
            || (items.at(place).mKind == item.mKind && items.at(place).mNumber <= item.mNumber)))
        ++place;
    items.insert(place, item);
    list.mNames.insert(place + 1, item.mName);
    list.mChecks.clear();
    list.mChecks[place + 1] = checked;
}

bool CheckedItems(const QList<ZAvailableDataSetListItem>& items, const ZCheckListWithStateType& list,
    QList<ZAvailableDataSetListItem>& checked)
{
    for (int index = 0; index < items.size(); ++index) {
        if (list.mChecks.value(index + 1, false))
            checked << items.at(index);
    }
    return !items.isEmpty();
}

QMap<int, bool> WithoutAll(const ZCheckListWithStateType& list)
{
    QMap<int, bool> checks = list.mChecks;
    checks.remove(0);
    return checks;
}

} // namespace

VNMultiRunDisplay::VNMultiRunDisplay()
{
    mAvailableDataSets.mState = mAddsNewDataSets;
    mTrials.mState = false;
}

void VNMultiRunDisplay::SetColorStrategy(int index)
{
    if (index < 0 || index >= mColorStrategies.GetNames().size())
        return;
    mColorStrategies.SetIndex(index);
}

void VNMultiRunDisplay::AddAvailableDataSetItem(const ZAvailableDataSetListItem& item, bool checked)
{
    AddOrderedItem(mAvailableItems, mAvailableDataSets, item, checked);
}

void VNMultiRunDisplay::AddTrialItem(const ZAvailableDataSetListItem& item, bool checked)
{
    AddOrderedItem(mTrialItems, mTrials, item, checked);
}

void VNMultiRunDisplay::CheckAvailableItem(const ZAvailableDataSetListItem& item)
{
    if (item.mKind == TrialKind)
        return;
    for (int index = 0; index < mAvailableItems.size(); ++index) {
        if (mAvailableItems.at(index).mName == item.mName)
            mAvailableDataSets.mChecks[index + 1] = true;
    }
}

bool VNMultiRunDisplay::CheckedAvailableDataSets(QList<ZAvailableDataSetListItem>& items) const
{
    return CheckedItems(mAvailableItems, mAvailableDataSets, items);
}

bool VNMultiRunDisplay::CheckedTrials(QList<ZAvailableDataSetListItem>& items) const
{
    return CheckedItems(mTrialItems, mTrials, items);
}

QMap<int, bool> VNMultiRunDisplay::CheckedMapWithoutAll() const
{
    return WithoutAll(mAvailableDataSets);
}

QMap<int, bool> VNMultiRunDisplay::TrialCheckedMapWithoutAll() const
{
    return WithoutAll(mTrials);
}

QString VNMultiRunDisplay::GetBehaviorText(int behavior)
{
    switch (behavior) {
    case 0:
        return ZResourceManager::GetString(11407);
    case 1:
        return ZResourceManager::GetString(11408);
    case 2:
        return ZResourceManager::GetString(11409);
    default:
        return QString();
    }
}
