#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

// Cuts the upstream to at most mLength rows and adds mOffset to their set values.
// Threading: reads from any thread under the chain's read lock; built on the main thread.
class ZPreviewFixedLengthAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 2;

    ZPreviewFixedLengthAdapter();
    // An offset that is not finite is taken as 0, with a log line.
    ZPreviewFixedLengthAdapter(uint32_t length, double offset);

    uint32_t GetLength() const { return mLength; }
    double GetOffset() const { return mOffset; }

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return TypePreviewFixedLength; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 2; }
    bool PreservesUnits() override { return true; }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;

    uint32_t GetCount() override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValidValue(ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;

private:
    void Shift(ZDataValue& value) const;
    uint32_t CutToLength(uint32_t first, uint32_t& count) const;

    uint32_t mLength = 0;
    double mOffset = 0.0;
};
