#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewAdapterBase.h"

// The fixed preview adapters: the first mStart rows of the upstream, then mFixedCount rows of one
// fixed value or text (while it is set), each carrying the placeholder flag. The bundle reads an
// upstream value through the adapter by setting the silent start SilentStart for a moment.
// Threading: as ZPreviewAdapterBase.
class ZPreviewFixedRowsAdapter : public ZPreviewAdapterBase
{
public:
    // A start past every row: everything comes from the upstream.
    static constexpr uint32_t SilentStart = 4294967294u;

    // Unless silent, the rows from the old start to the new total are announced as modified.
    void SetStart(uint32_t start, bool silent);
    void SetFixedCount(uint32_t count);
    uint32_t GetFixedCount() const { return mFixedCount; }

    int GetParameterCount() override { return 3; }
    void SetParameter1(const QVariant& value) override;
    void SetParameter2(const QVariant& value) override;
    void SetUpstream(ZDataAdapter* upstream) override;
    uint32_t GetCount() override { return mTotal; }
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

protected:
    ZPreviewFixedRowsAdapter(uint32_t rank, uint32_t start, uint32_t count);

    virtual bool HasFixedValue() const = 0;
    // A range read: the upstream rows before mStart, then copies of the fixed value or text.
    template <typename Value, typename Read>
    uint32_t ReadFixedRows(
        uint32_t first, uint32_t& count, QVector<Value>& out, const Value& fixed, Read read)
    {
        out.clear();
        uint32_t wanted = count;
        count = 0;
        if (const uint32_t refused = CutToTotal(first, wanted))
            return refused;
        if (first < mStart) {
            const uint32_t result
                = ReadLeadingRows(first, std::min(first + wanted, mStart) - first, out, read);
            count = uint32_t(out.size());
            if (result != ZData::NoError)
                return result;
        }
        while (uint32_t(out.size()) < wanted)
            out.append(fixed);
        count = uint32_t(out.size());
        return ZData::NoError;
    }
    void RecomputeTotal();
    // After the fixed value changed: the rows it shows, and those it showed, as modified.
    void AnnounceFixedValue(uint32_t oldTotal);

    uint32_t mFixedCount = 0;
};
