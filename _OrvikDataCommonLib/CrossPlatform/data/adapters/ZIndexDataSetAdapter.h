#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

// The source end of a chain over an index measurement, which computes its column (the running row
// index) itself: reads go to the measurement's reading face, edits are refused. The measurement creates
// it on request and does not own it. Threading: main thread, as every adapter.
class ZIndexDataSetAdapter : public ZDataAdapter
{
public:
    // The measurement's reading face; not owned.
    explicit ZIndexDataSetAdapter(ZData::IDataRead* measurement);
    ~ZIndexDataSetAdapter() override;

    ZData::IDataInfo* GetDataInfo() override;
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override;
    void GetCounts(uint32_t& count, uint32_t& usable) override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;

    // Editing face: the column is computed, so value edits are refused (InvalidOperation); the others keep
    // the base forwarding and, without upstream, answer NoDataConnection.
    uint32_t SetVariantAt(uint32_t, const ZDataValue&, const QVariant&) override;
    uint32_t SetValueAt(uint32_t, const ZDataValue&, const ZDataValue&) override;
    uint32_t AppendTextValue(const ZDataValue&, const ZTextValue&) override;
    uint32_t AppendValue(const ZDataValue&, const ZDataValue&) override;
    uint32_t WriteVariantAt(uint32_t, const ZDataValue&, const QVariant&) override;
    uint32_t WriteValueAt(uint32_t, const ZDataValue&, const ZDataValue&) override;
    uint32_t WriteBlocks(uint32_t, const QVector<ZDataValue>&, const QVector<ZDataValue>&) override;
    uint32_t ReplaceVariantAt(uint32_t, const ZDataValue&, const QVariant&) override;
    uint32_t ReplaceValueAt(uint32_t, const ZDataValue&, const ZDataValue&) override;
    uint32_t ClearValueAt(uint32_t) override;
    uint32_t DeleteValueAt(uint32_t) override;
    uint32_t ExcludeRange(QUuid&, uint32_t, uint32_t) override;
    uint32_t IncludeRange(QUuid&, uint32_t, uint32_t) override;
    uint32_t RecoverExclusion(const QUuid&) override;

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeDataSet; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    void AddUpstreamAdapter(ZDataAdapter*) override { }
    void RemoveFromChain() override;

    ZData::IDataRead* GetSourceMeasurement() const { return mSourceMeasurement; }

private:
    ZData::IDataRead* mSourceMeasurement;
};
