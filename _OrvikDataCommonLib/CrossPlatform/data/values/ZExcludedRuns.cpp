#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZExcludedRuns.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

void ZExcludedRuns::StartBlock(uint32_t row)
{
    if (mOpen >= 0 && row != mNext)
        Finish();
}

template <typename Excluded> void ZExcludedRuns::Add(uint32_t row, uint32_t count, Excluded excluded)
{
    if (count == 0)
        return;
    StartBlock(row);
    // Each stretch of alike rows is stepped over in one tight loop.
    uint32_t i = 0;
    while (i < count) {
        if (mOpen < 0) {
            while (i < count && !excluded(i))
                ++i;
            if (i == count)
                break;
            mOpen = int64_t(row) + i;
        } else {
            while (i < count && excluded(i))
                ++i;
            if (i == count)
                break;
            mRuns.append({ uint32_t(mOpen), row + i - 1 });
            mOpen = -1;
        }
    }
    mNext = uint64_t(row) + count;
}

void ZExcludedRuns::AddValues(uint32_t row, const ZDataValue* values, uint32_t count)
{
    Add(row, count, [values](uint32_t i) { return values[i].HasFlags(ZData::AttributeExclusion); });
}

void ZExcludedRuns::AddRecords(uint32_t row, const unsigned char* records, uint32_t count)
{
    Add(row, count, [records](uint32_t i) {
        return (ZDataValue::ReadRecordAttribute(records + size_t(i) * ZDataValue::StoredSize)
                   & ZData::AttributeExclusion)
            != 0;
    });
}

void ZExcludedRuns::Finish()
{
    if (mOpen < 0)
        return;
    mRuns.append({ uint32_t(mOpen), uint32_t(mNext - 1) });
    mOpen = -1;
}
