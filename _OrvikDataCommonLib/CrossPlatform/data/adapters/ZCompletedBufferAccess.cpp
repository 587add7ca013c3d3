/*
 * Reads a data set through its completed values alone, by forwarding to the data set's matching
 * methods. Without a data set, counts are 0 and reads answer NoDataConnection, leaving the output
 * arguments as they were.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZCompletedBufferAccess.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

using namespace ZData;

uint32_t ZCompletedBufferAccess::GetCount()
{
    return mDataSet ? mDataSet->GetCompletedCount() : 0;
}

uint32_t ZCompletedBufferAccess::GetValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetCompletedValue(index, out) : NoDataConnection;
}

// The count goes in as the number wanted and is passed by reference, so the data set can change
// it; callers should use it as it stands after the call.
uint32_t ZCompletedBufferAccess::GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mDataSet ? mDataSet->GetCompletedValues(first, count, out) : NoDataConnection;
}

uint32_t ZCompletedBufferAccess::GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetCompletedValueAt(x, index, out) : NoDataConnection;
}

uint32_t ZCompletedBufferAccess::GetLastValue(ZDataValue& out)
{
    return mDataSet ? mDataSet->GetCompletedLastValue(out) : NoDataConnection;
}

uint32_t ZCompletedBufferAccess::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    return mDataSet ? mDataSet->GetCompletedIndependentValue(index, out) : NoDataConnection;
}

uint32_t ZCompletedBufferAccess::GetIndependentValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    return mDataSet ? mDataSet->GetCompletedIndependentValues(first, count, out) : NoDataConnection;
}

uint32_t ZCompletedBufferAccess::GetSteppedValues(
    uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps)
{
    // The steps are applied in place to the values just read, over the size of the vector and not
    // the requested count. After a failed read they are skipped, since the vector may hold nothing
    // usable.
    const uint32_t result = GetValues(first, count, out);
    if (result == ZData::NoError)
        steps.Apply(out.data(), out.size());
    return result;
}
