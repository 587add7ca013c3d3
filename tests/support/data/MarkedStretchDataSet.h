#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <atomic>
#include <cstdint>

// A data set whose block reads mark the rows of one stretch as selected, as a selection adapter marks
// the rows of a box, the stretch moved by the test; it counts the rows its block reads deliver. Any
// thread reads it.
class MarkedStretchDataSet : public ZDataSet
{
public:
    using ZDataSet::ZDataSet;

    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        const uint32_t result = ZDataSet::GetValues(first, count, out);
        mRowsRead += out.size();
        const int64_t from = mFrom.load();
        const int64_t to = mTo.load();
        for (int i = 0; i < out.size(); ++i) {
            const int64_t row = int64_t(first) + i;
            if (from <= row && row <= to)
                out[i].AddFlags(ZData::AttributeSelection);
            else
                out[i].RemoveFlags(ZData::AttributeSelection);
        }
        return result;
    }
    void Mark(int64_t from, int64_t to)
    {
        mFrom = from;
        mTo = to;
    }

    std::atomic<int64_t> mRowsRead { 0 };

private:
    std::atomic<int64_t> mFrom { 1 };
    std::atomic<int64_t> mTo { 0 };
};
