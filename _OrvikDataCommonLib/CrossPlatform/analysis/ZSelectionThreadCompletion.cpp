#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <limits>

namespace {
constexpr int32_t JointTimeSourceType = 1002;
constexpr int32_t JointIndexSourceType = 1006;
constexpr int32_t JointInputMatch = 0x30;

int32_t SourceTypeOf(ZDataInput* input)
{
    ZData::IDataSource* source = input ? input->GetDataSource() : nullptr;
    return source ? source->GetSourceType() : 0;
}

// The bundle's input that the token names, by the repository's match of source and data set.
ZDataInput* FindInputForToken(ZData::IDataBundle& bundle, const ZDataToken& token)
{
    for (int i = 0; i < bundle.GetNumberOfInputs(); ++i) {
        if (ZSelectionManager::TokensMatch(bundle.GetInputToken(i), token, JointInputMatch))
            return dynamic_cast<ZDataInput*>(bundle.GetInputDataRead(i));
    }
    return nullptr;
}

// A bundle row as an index of the data set the input's aligned row refers to; kept when none does.
uint32_t ResolvedRow(ZDataInput& input, uint32_t row, bool forward)
{
    if (row > uint32_t(std::numeric_limits<int32_t>::max()))
        return row;
    const int32_t index = input.GetReferencedIndexNearRow(int32_t(row), forward);
    return index < 0 ? row : uint32_t(index);
}

void ResolveRows(ZDataInput& input, ZSelection& selection)
{
    selection.mBeginIndex = ResolvedRow(input, selection.mBeginIndex, true);
    selection.mLowerIndex = ResolvedRow(input, selection.mLowerIndex, true);
    selection.mEndIndex = ResolvedRow(input, selection.mEndIndex, false);
    selection.mUpperIndex = ResolvedRow(input, selection.mUpperIndex, false);
    selection.mIndexResolved = true;
}
} // namespace

ZDataToken ZSelectionThread::DataSetTokenOf(ZDataInput* input, bool independentRule)
{
    if (!input || !input->GetDataSource())
        return ZDataToken();
    ZData::IDataInfo* dataSet = input->GetDataInfo();
    if (!dataSet)
        return ZDataToken();
    const ZDataToken token = dataSet->GetToken();
    const int32_t type = SourceTypeOf(input);
    IDataSourceServices* services = IDataSourceServices::Current();
    if (!independentRule || !services || (type != JointTimeSourceType && type != JointIndexSourceType))
        return token;
    ZDataToken master;
    if (type == JointTimeSourceType)
        services->GetMasterTimeToken(master);
    else
        services->GetIndexToken(master);
    if (!master.GetEUID().isNull())
        master.SetDataSetID(token.GetDataSetID());
    return master;
}

void ZSelectionThread::OnUpdateSelection(ZUpdateSelectionArgs args)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // An input of the pass went meanwhile, and maybe its bundle with it.
        if (args.mGeneration != mGeneration.load())
            return;
        // The selections changed after the pass: only the pass with the current ones counts, which
        // their change started. A pass of the same ones puts its own runs in, whichever pass runs now.
        if (args.mSelectionX != mSelectionX || args.mSelectionY != mSelectionY)
            return;
    }
    if (!isRunning() || mStopRequested)
        return;
    if (args.mSelectionY.mBundle)
        InstallSubSelections(args);
    ZSelectionManager& manager = ZSelectionManager::Instance();
    for (ZSelection* selection : { &args.mSelectionY, &args.mSelectionX })
        manager.UpdateSelection(*selection, !selection->mInternal, true, args.mSummary);
}

void ZSelectionThread::InstallSubSelections(ZUpdateSelectionArgs& args)
{
    ZData::IDataBundle& bundle = *args.mSelectionY.mBundle;
    ZSelectionManager& manager = ZSelectionManager::Instance();
    const QVector<ZSelection>& results = args.mRuns;
    struct Side
    {
        ZSelection* mSelection;
        ZDataInput* mInput;
        bool mIndependentRule;
    };
    ZDataInput* yInput = FindInputForToken(bundle, args.mSelectionY.mDataToken);
    ZDataInput* xInput = FindInputForToken(bundle, args.mSelectionX.mDataToken);
    const int32_t xType = SourceTypeOf(xInput);
    // The x side of a time or index column keeps no sub-selections of its own.
    const bool xTakesRuns = xType != JointTimeSourceType && xType != JointIndexSourceType;
    const Side sides[] = { { &args.mSelectionY, yInput, true },
        { &args.mSelectionX, xTakesRuns ? xInput : nullptr, false } };
    for (const Side& side : sides) {
        ZSelectionSet* set = side.mInput ? manager.FindSet(side.mSelection->mSelectionID) : nullptr;
        if (!set)
            continue;
        set->ClearSelections();
        ZDataInput& input = *side.mInput;
        std::lock_guard<std::mutex> lock(mMutex);
        const bool aligned = input.HasAlignedCache();
        if (aligned)
            ResolveRows(input, *side.mSelection);
        set->AddSelection(*side.mSelection, false);
        const ZDataToken token = DataSetTokenOf(&input, side.mIndependentRule);
        for (const ZSelection& result : results) {
            if (!aligned) {
                // Rows of the data set already: the y side's own sub-selection serves both sets.
                set->AddSelection(result, false);
                continue;
            }
            ZSelection run(ZExperimentUIDManager::Instance().CreateUID(), token);
            run.mInternal = true;
            run.mParentID = side.mSelection->mSelectionID;
            run.mActive = side.mSelection->mActive;
            run.mExcluded = result.mExcluded;
            run.SetIndexRange(
                ResolvedRow(input, result.mBeginIndex, true), ResolvedRow(input, result.mEndIndex, false));
            run.mLowerIndex = ResolvedRow(input, result.mLowerIndex, true);
            run.mUpperIndex = ResolvedRow(input, result.mUpperIndex, false);
            run.mIndexResolved = true;
            set->AddSelection(run, false);
        }
    }
}
