#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZExcludedRuns.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/threads/MemoryPassShares.h"

#include <vector>

void ZExcludedRuns::StartBlock(uint32_t row)
{
    if (mOpen >= 0 && row != mNext)
        Finish();
}

template <typename Excluded, typename NoneOfEight>
void ZExcludedRuns::Add(uint32_t row, uint32_t count, Excluded excluded, NoneOfEight noneOfEight)
{
    if (count == 0)
        return;
    StartBlock(row);
    // Each stretch of alike rows is stepped over in one tight loop; unmarked rows, the common case, eight
    // at a time where the reader can join their marks.
    uint32_t i = 0;
    while (i < count) {
        if (mOpen < 0) {
            while (count - i >= 8 && noneOfEight(i))
                i += 8;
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
    Add(
        row, count, [values](uint32_t i) { return values[i].HasFlags(ZData::AttributeExclusion); },
        [](uint32_t) { return false; });
}

void ZExcludedRuns::AddRecords(uint32_t row, const unsigned char* records, uint32_t count)
{
    const unsigned shares = MemoryPassShares::SharesFor(uint64_t(count) * ZDataValue::StoredSize);
    if (shares <= 1) {
        AddRecordsHere(row, records, count);
        return;
    }
    std::vector<ZIndexRanges> found(shares);
    MemoryPassShares::Run(shares, [&](unsigned share) {
        const uint32_t first = uint32_t(uint64_t(count) * share / shares);
        const uint32_t end = uint32_t(uint64_t(count) * (share + 1) / shares);
        ZExcludedRuns part(found[share]);
        part.AddRecordsHere(row + first, records + size_t(first) * ZDataValue::StoredSize, end - first);
        part.Finish();
    });
    // The shares' runs in order: a run that goes on from the block before, or from one share into the
    // next, stays one run, and the last stays open for the block after.
    StartBlock(row);
    uint64_t openEnd = mNext;
    for (const ZIndexRanges& part : found) {
        for (const ZIndexRange& run : part) {
            if (mOpen < 0 || run.mFirst != openEnd) {
                if (mOpen >= 0)
                    mRuns.append({ uint32_t(mOpen), uint32_t(openEnd - 1) });
                mOpen = run.mFirst;
            }
            openEnd = uint64_t(run.mLast) + 1;
        }
    }
    mNext = uint64_t(row) + count;
    if (mOpen >= 0 && openEnd != mNext) {
        mRuns.append({ uint32_t(mOpen), uint32_t(openEnd - 1) });
        mOpen = -1;
    }
}

void ZExcludedRuns::AddRecordsHere(uint32_t row, const unsigned char* records, uint32_t count)
{
    const auto attribute = [records](uint32_t i) {
        return ZDataValue::ReadRecordAttribute(records + size_t(i) * ZDataValue::StoredSize);
    };
    // The eight state words joined without a branch each.
    const auto noneOfEight = [attribute](uint32_t i) {
        const uint32_t any = attribute(i) | attribute(i + 1) | attribute(i + 2) | attribute(i + 3)
            | attribute(i + 4) | attribute(i + 5) | attribute(i + 6) | attribute(i + 7);
        return (any & ZData::AttributeExclusion) == 0;
    };
    Add(
        row, count, [attribute](uint32_t i) { return (attribute(i) & ZData::AttributeExclusion) != 0; },
        noneOfEight);
}

void ZExcludedRuns::Finish()
{
    if (mOpen < 0)
        return;
    mRuns.append({ uint32_t(mOpen), uint32_t(mNext - 1) });
    mOpen = -1;
}
