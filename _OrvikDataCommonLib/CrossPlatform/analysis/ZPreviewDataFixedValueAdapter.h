#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedRowsAdapter.h"

// Preview rows of one fixed number after the first rows of the upstream. Threading: as
// ZPreviewAdapterBase.
class ZPreviewDataFixedValueAdapter : public ZPreviewFixedRowsAdapter
{
public:
    static constexpr uint32_t AdapterRank = 1;

    ZPreviewDataFixedValueAdapter();
    ZPreviewDataFixedValueAdapter(uint32_t start, uint32_t count, const ZDataValue& value);

    // Nothing when equal within the tolerance; else stored, with the placeholder flag while set.
    void SetFixedValue(const ZDataValue& value);
    ZDataValue GetFixedValue() const { return mFixedValue; }

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return TypePreviewFixedValue; }
    void GetAdapterToken(ZAdapterToken& token) override;
    void SetParameter3(const QVariant& value) override;

    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValidValue(ZDataValue& out) override;

protected:
    bool HasFixedValue() const override { return mFixedValue.IsSet(); }

private:
    ZDataValue mFixedValue;
};
