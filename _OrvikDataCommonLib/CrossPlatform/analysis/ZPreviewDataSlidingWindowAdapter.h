#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewAdapterBase.h"

// The first mStart rows of the upstream, then a window of the valid rows plus mWindowSize rows taken
// from the end of the upstream, skipping the rows before them. Follows every upstream change.
// Threading: as ZPreviewAdapterBase.
class ZPreviewDataSlidingWindowAdapter : public ZPreviewAdapterBase
{
public:
    static constexpr uint32_t AdapterRank = 3;

    ZPreviewDataSlidingWindowAdapter();
    ZPreviewDataSlidingWindowAdapter(uint32_t start, uint32_t windowSize);

    void SetStart(uint32_t start);
    void SetWindowSize(uint32_t size);
    uint32_t GetWindowSize() const { return mWindowSize; }
    uint32_t GetOffset() const { return mOffset; }

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return TypePreviewSlidingWindow; }
    void GetAdapterToken(ZAdapterToken& token) override;
    int GetParameterCount() override { return 2; }
    void SetParameter1(const QVariant& value) override;
    void SetParameter2(const QVariant& value) override;
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

    uint32_t GetCount() override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;

private:
    void Recompute();
    // One row: from upstream row + mOffset at or after mStart, else the same row with a placeholder
    // shown empty.
    template <typename Value, typename Read> uint32_t ReadRow(uint32_t index, Value& out, Read read);
    template <typename Read>
    uint32_t ReadRange(uint32_t first, uint32_t& count, QVector<ZDataValue>& out, Read read);
    // The window's row of an upstream row that a key search found.
    uint32_t FoundRow(uint32_t result, uint32_t& index);

    uint32_t mWindowSize = 0;
    uint32_t mValidCount = 0;
    uint32_t mOffset = 0;
};
