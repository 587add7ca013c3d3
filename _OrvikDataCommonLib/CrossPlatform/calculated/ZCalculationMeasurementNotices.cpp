// ZCalculationMeasurement: what the inputs' sources going and coming back, and a pinned run recorded
// again, do to the computed runs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>

void ZCalculationMeasurement::OnSourceDeleted(
    ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs& args)
{
    const auto found = std::find_if(mAssociations.begin(), mAssociations.end(),
        [&association](const std::unique_ptr<ZDataAssociation>& held) { return held.get() == &association; });
    if (mDeleting || found == mAssociations.end())
        return;
    // Noted when the association was made: a source deleted for good is being destroyed.
    const FollowedInput input = mFollowedInputs.value(&association);
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    if (input.mSourceId == mKeyInput) {
        for (ZDataSet* dataSet : qAsConst(own))
            dataSet->DataChanged.RemoveHandler(
                ZTwoArgDelegate(this, &ZCalculationMeasurement::OnOwnDataSetChanged));
    }
    DropAllRunRecords();
    // A hidden calculation comes back with the formula that reads it: its runs wait for it, empty.
    if (input.mHiddenCalculation) {
        for (ZDataSet* dataSet : qAsConst(own))
            dataSet->Clear();
    } else {
        RemoveAllDataSets(0);
    }
    if (ZDataSet* current = GetCollectionDataSet())
        current->SetCalculationBusy(false);
    if (!args.mKeptForUndo) {
        mFollowedInputs.remove(&association);
        mAssociations.erase(found);
    }
}

void ZCalculationMeasurement::OnSourceUndeleted(
    ZDataAssociation& association, ZData::ZDataSourceUndeletedEventArgs&)
{
    const bool ours = std::any_of(mAssociations.begin(), mAssociations.end(),
        [&association](const std::unique_ptr<ZDataAssociation>& held) { return held.get() == &association; });
    if (mDeleting || !ours || !mExpression)
        return;
    const QUuid back = mFollowedInputs.value(&association).mSourceId;
    ZDataRepository* repository = ZDataRepository::Instance();
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    // Another input still deleted: the runs wait for it too.
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        if (binding.sourceId != back && binding.sourceId != GetEUID()
            && (!repository || !repository->GetDataSource(binding.sourceId)))
            return;
    }
    Rebuild();
}

void ZCalculationMeasurement::OnDataSetReplaced(
    ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args)
{
    const auto found = mFollowedInputs.find(&association);
    if (mDeleting || !mExpression || found == mFollowedInputs.end())
        return;
    const QUuid sourceId = found->mSourceId;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    bool told = false;
    for (int i = 0; i < bindings.size(); ++i) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        if (binding.sourceId != sourceId || binding.dataSetId.isNull()
            || binding.dataSetId == args.mDataSetID)
            continue;
        // The formula reads the new run from now on.
        mExpression->ReplaceDataSetId(i, sourceId, binding.dataSetId, args.mDataSetID);
        told = true;
    }
    if (told)
        Recalculate(false);
}
