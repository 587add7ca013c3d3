#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

namespace ZData {
class IDataSource;
class ISingleValueDataSource;
class ZDataSourceDeletedEventArgs;
class ZSingleValueChangedEventArgs;
} // namespace ZData

// The source end of a bundle input's chain for a single-value source (a constant or an immediate
// calculation): its one value as a column of one row at independent value 0. Edits of that row set the
// source's value; the source's value changes come out as changes of row 0. Whoever asked the source for
// it owns it; a deleted source leaves it without value.
// Threading: main thread; reads from other threads under the chain's read lock.
class ZConstantDataAdapter : public ZDataAdapter
{
public:
    static constexpr uint32_t AdapterRank = 0;

    explicit ZConstantDataAdapter(ZData::ISingleValueDataSource* source);
    ~ZConstantDataAdapter() override;

    ZData::ISingleValueDataSource* GetSource() const { return mSource; }

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeConstant; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }

    ZData::IDataInfo* GetDataInfo() override { return nullptr; }
    uint32_t GetCount() override { return 1; }
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    uint32_t GetIndexOf(const ZDataValue& x) override;

    uint32_t SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendTextValue(const ZDataValue& independent, const ZTextValue& text) override;
    uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t WriteValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t ReplaceValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t ClearValueAt(uint32_t index) override;
    uint32_t DeleteValueAt(uint32_t index) override;
    uint32_t ExcludeRange(QUuid& id, uint32_t first, uint32_t last) override;
    uint32_t IncludeRange(QUuid& id, uint32_t first, uint32_t last) override;
    uint32_t RecoverExclusion(const QUuid& id) override;

private:
    // The source's value; NoDataConnection once the source is gone.
    uint32_t ReadValue(ZDataValue& out) const;
    uint32_t WriteValue(uint32_t index, const ZDataValue& value);
    uint32_t WriteText(uint32_t index, const QVariant& text);
    void Detach();
    void OnSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnValueChanged(ZData::ISingleValueDataSource& sender, ZData::ZSingleValueChangedEventArgs& args);

    ZData::ISingleValueDataSource* mSource;
};
