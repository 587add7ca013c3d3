#include "CrossPlatform/graph/VNMultiRunDisplay.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

// The input definitions of every renderer of every render set of the plot areas.
QVector<ZTwoDimensionDataRendererInputDefinition> AllInputDefinitions(const QList<VNPlotArea*>& plotAreas)
{
    QVector<ZTwoDimensionDataRendererInputDefinition> all;
    for (VNPlotArea* plotArea : plotAreas) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
            QVector<ZTwoDimensionDataRendererInputDefinition> definitions;
            renderSet->GetRendererInputDefinitions(definitions, false);
            all += definitions;
        }
    }
    return all;
}

constexpr int TrialKind = 2048;
constexpr int TrialDataSetKind = 1536;

ZAvailableDataSetListItem ItemOf(ZDataSet& dataSet)
{
    ZAvailableDataSetListItem item;
    item.mKind = dataSet.GetDataGroup();
    item.mNumber = int(dataSet.GetDataGroupNumber());
    item.mIdentifier = dataSet.GetID();
    item.mName = dataSet.GetName();
    return item;
}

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

void VNMultiRunDisplay::AddDataSetsOfMeasurement(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataMeasurement* measurement = repository ? repository->GetMeasurement(token.GetEUID()) : nullptr;
    if (!measurement || IsSingleValueSourceType(token.GetDataSourceType()))
        return;
    QList<ZDataSet*> dataSets;
    measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectRecorded);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        const int kind = dataSet->GetDataGroup();
        if (kind == TrialKind || (kind == TrialDataSetKind) != mTrialMode)
            continue;
        AddAvailableDataSetItem(ItemOf(*dataSet), false);
    }
}

void VNMultiRunDisplay::CheckTokenItems(const ZDataToken& token)
{
    if (token.GetDataSetID().isNull())
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZDataSet* dataSet = repository ? repository->GetDataSetOfToken(token) : nullptr;
    // The members of an aggregate are not reachable from it yet, so an aggregate checks nothing.
    if (dataSet)
        CheckAvailableItem(ItemOf(*dataSet));
}

void VNMultiRunDisplay::DataParameterTokens(QVector<ZDataToken>& tokens) const
{
    for (const ZTwoDimensionDataRendererInputDefinition& definition : AllInputDefinitions(RunPlotAreas())) {
        for (const ZDataToken& token : { definition.GetXToken(), definition.GetYToken() }) {
            if (IsDataParameterSourceType(token.GetDataSourceType()) && !tokens.contains(token))
                tokens.append(token);
        }
    }
}

void VNMultiRunDisplay::DataParameterRendererIds(QList<QUuid>& ids) const
{
    for (const ZTwoDimensionDataRendererInputDefinition& definition : AllInputDefinitions(RunPlotAreas())) {
        const ZTwoDimensionDataRender* renderer = definition.GetOwner();
        const bool dataParameter = IsDataParameterSourceType(definition.GetXToken().GetDataSourceType())
            || IsDataParameterSourceType(definition.GetYToken().GetDataSourceType());
        if (dataParameter && renderer && !renderer->GetBasicProperties().mShowRenderer)
            ids.append(renderer->GetUniqueId());
    }
}

void VNMultiRunDisplay::ClearTrialList()
{
    mTrials.mNames.clear();
    mTrials.mChecks.clear();
    mTrials.mState = false;
    mTrialItems.clear();
}
