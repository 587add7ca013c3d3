/*
 * Reads a data set past the limit of a running replay by calling its full or unlimited forms.
 * Reads not overridden fall back to the base view and keep the replay limit. GetSteppedValues
 * builds on this class's GetValues, and GetIndexOf combines an unlimited search with a full read.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZFullReplayDataAccess.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

using namespace ZData;

uint32_t ZFullReplayDataAccess::GetCount()
{
    // Indexes up to this count are meant for the full reads below; the limited reads may not reach
    // them.
    return mDataSet ? mDataSet->GetFullCount() : 0;
}

uint32_t ZFullReplayDataAccess::GetValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetValueFull(index, out) : NoDataConnection;
}

uint32_t ZFullReplayDataAccess::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mDataSet ? mDataSet->GetValuesFull(first, count, out) : NoDataConnection;
}

uint32_t ZFullReplayDataAccess::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetValueAtFull(x, index, out) : NoDataConnection;
}

uint32_t ZFullReplayDataAccess::GetLastValue(ZDataValue& out)
{
    return mDataSet ? mDataSet->GetLastValueFull(out) : NoDataConnection;
}

uint32_t ZFullReplayDataAccess::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetIndependentValueFull(index, out) : NoDataConnection;
}

uint32_t ZFullReplayDataAccess::GetIndependentValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mDataSet ? mDataSet->GetIndependentValuesFull(first, count, out) : NoDataConnection;
}

uint32_t ZFullReplayDataAccess::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    return mDataSet ? mDataSet->FindIndexUnlimited(x, roundUp, mustBeInRange) : NoIndex;
}

uint32_t ZFullReplayDataAccess::GetIndexOf(const ZDataValue& x)
{
    if (!mDataSet)
        return NoIndex;
    // The data set has no unlimited exact search: find the position on the sorted axis and check it.
    const uint32_t index = mDataSet->FindIndexUnlimited(x, false, true);
    // Nothing was found in range, so the data set's own exact search gives the final answer, which
    // may also be NoIndex.
    if (index == NoIndex)
        return mDataSet->GetIndexOf(x);
    ZDataValue found;
    // The search may return a neighbour. If x is 15 and the position found holds 10, the
    // comparison fails and the exact search below decides; if it holds 15, that index is returned.
    // The comparison allows no tolerance.
    if (mDataSet->GetIndependentValueFull(index, found) == NoError && found.GetValue() == x.GetValue())
        return index;
    return mDataSet->GetIndexOf(x);
}

// Overridden because the base version would let the data set read the block under its replay
// limit.
uint32_t ZFullReplayDataAccess::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    const uint32_t result = GetValues(first, count, out);
    // Steps are applied in place to every element of out, and only after a successful read, so a
    // failed read leaves its contents unstepped.
    if (result == ZData::NoError)
        steps.Apply(out.data(), out.size());
    return result;
}
