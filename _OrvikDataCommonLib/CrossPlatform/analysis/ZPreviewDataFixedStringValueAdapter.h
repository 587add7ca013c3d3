#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewFixedRowsAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"

// Preview rows of one fixed text after the first rows of the upstream, for columns of texts.
// Threading: as ZPreviewAdapterBase.
class ZPreviewDataFixedStringValueAdapter : public ZPreviewFixedRowsAdapter
{
public:
    static constexpr uint32_t AdapterRank = 4;

    ZPreviewDataFixedStringValueAdapter();
    ZPreviewDataFixedStringValueAdapter(uint32_t start, uint32_t count, const ZTextValue& text);

    // Nothing when the text and its set state are the same; else stored, with the placeholder flag
    // while set.
    void SetFixedText(const ZTextValue& text);
    ZTextValue GetFixedText() const { return mFixedText; }

    ZDataAdapter* Clone() override;
    int32_t GetAdapterType() override { return TypePreviewFixedStringValue; }
    void GetAdapterToken(ZAdapterToken& token) override;
    void SetParameter3(const QVariant& value) override;

    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override;

protected:
    bool HasFixedValue() const override { return !mFixedText.IsEmptyRecord(); }

private:
    ZTextValue mFixedText;
};
