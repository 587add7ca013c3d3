#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <algorithm>

// What the preview adapters share: rows before mStart come from the same upstream rows, with
// placeholder values shown unset, and a row count mTotal past which no row exists.
// Threading: reads from any thread under the chain's read lock; settings change on the main thread
// under its write lock.
class ZPreviewAdapterBase : public ZDataAdapter
{
public:
    uint32_t GetStart() const { return mStart; }
    uint32_t GetTotal() const { return mTotal; }
    bool IsOwnedByChain() override { return true; }
    bool PreservesUnits() override { return true; }

protected:
    using ZDataAdapter::ZDataAdapter;

    // The rows first .. first + count - 1 of the upstream as one run, each placeholder value unset and
    // the run filled with unset values to its length; an upstream failure ends it with its code, the
    // rows delivered so far kept. Read is the upstream's block read of values or texts.
    template <typename Value, typename Read>
    static uint32_t ReadLeadingRows(uint32_t first, uint32_t count, QVector<Value>& out, Read read)
    {
        QVector<Value> run;
        uint32_t delivered = count;
        const uint32_t result = read(first, delivered, run);
        if (result != ZData::NoError)
            return result;
        for (uint32_t i = 0; i < count; ++i) {
            if (i < delivered && i < uint32_t(run.size())
                && (run.at(int(i)).GetAttribute() & ZData::AttributePreview) == 0)
                out.append(run.at(int(i)));
            else
                out.append(Value());
        }
        return ZData::NoError;
    }

    // The run that a range read from first may deliver: InvalidIndex at or past mTotal, else count cut.
    uint32_t CutToTotal(uint32_t first, uint32_t& count) const
    {
        if (first == ZData::NoIndex || first >= mTotal)
            return ZData::InvalidIndex;
        count = std::min(count, mTotal - first);
        return ZData::NoError;
    }

    void RaiseChange(const ZData::ZDataChangedEventArgs& received, int32_t first, int32_t last, int32_t type);

    uint32_t mStart = 0;
    uint32_t mTotal = 0;
};
