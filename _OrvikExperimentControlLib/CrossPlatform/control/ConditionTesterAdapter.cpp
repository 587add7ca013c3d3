/*
 * Feeds changed values from a data set to a start or stop condition until one passes.
 * OnDataChanged reads the changed range block by block, skips what IsTestable refuses and reports
 * the time of the first hit.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionTesterAdapter.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartStopCondition.h"

#include <algorithm>

ConditionTesterAdapter::ConditionTesterAdapter(ZStartStopCondition* condition)
    : ZDataAdapter(AdapterRank)
    , mCondition(condition)
{
}

void ConditionTesterAdapter::GetAdapterToken(ZAdapterToken& token)
{
    token = ZAdapterToken(0, TypeConditionTester, int32_t(mRank), QVariant(0.0), QVariant(0.0), QVariant());
}

bool ConditionTesterAdapter::IsTestable(const ZDataValue& value)
{
    return value.IsUsable() && !value.HasFlags(ZData::AttributeExclusion);
}

void ConditionTesterAdapter::OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args)
{
    if (args.mChangeType == ZData::ChangeDeleted || !mCondition || !mCondition->GetActive())
        return;
    // A change without a proper range holds nothing to test.
    if (args.mFirstIndex < 0 || args.mLastIndex < args.mFirstIndex)
        return;
    const uint32_t last = uint32_t(args.mLastIndex);
    // The last index is inclusive: a change from 0 to 9999 is read as blocks of 4096, 4096 and
    // 1808.
    for (uint32_t first = uint32_t(args.mFirstIndex); first <= last;) {
        uint32_t count = std::min(BlockSize, last - first + 1);
        if (sender.GetValues(first, count, mBlock) != ZData::NoError || count == 0)
            return;
        const int read = std::min(int(count), mBlock.size());
        for (int i = 0; i < read; ++i) {
            // Unusable or excluded values are skipped before the condition sees them.
            if (!IsTestable(mBlock.at(i)) || !mCondition->Test(mBlock.at(i)))
                continue;
            ZDataValue time;
            sender.GetIndependentValue(first + uint32_t(i), time);
            // The condition ends its watching and lets go of this adapter's bundle.
            mCondition->RaiseTriggered(time.GetRealValue());
            // Must leave at once: the condition has ended its watch, so the rest of the block is
            // not tested.
            return;
        }
        // Advances by the values actually received, which may be fewer than requested.
        first += uint32_t(read);
    }
}
