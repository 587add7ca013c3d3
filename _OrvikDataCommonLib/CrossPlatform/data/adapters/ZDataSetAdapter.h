#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"

#include <QMap>

class ZDataSet;
class ZDataSetReadAccess;

namespace ZData {
class ZDataSetDeletedEventArgs;
}

// The source end of a chain: reads one data set through the selected access view (normal, completed
// frame or full replay) and relays the data set's change and frame events downstream. Takes no
// upstream adapter. Threading: created, switched and destroyed on the main thread; reads from any
// thread reach the data set, which locks.
class ZDataSetAdapter : public ZDataAdapter
{
public:
    explicit ZDataSetAdapter(ZDataSet* dataSet);
    ~ZDataSetAdapter() override;

    ZData::IDataInfo* GetDataInfo() override;
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override;
    void GetCounts(uint32_t& count, uint32_t& usable) override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later) override;
    // From the data set's marks when the access reads the data set as it stands.
    uint32_t GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs) override;
    uint32_t AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValidValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    uint32_t GetIndexOf(const ZDataValue& x) override;
    uint32_t GetRawIndependentValue(uint32_t index, ZDataValue& out) override;

    // Editing face: straight to the data set, whatever the read mode.
    uint32_t SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t SetValueAtIndependent(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendTextValue(const ZDataValue& independent, const ZTextValue& text) override;
    uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t AppendValues(
        const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents) override;
    uint32_t WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t WriteValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteBlocks(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents) override;
    uint32_t ReplaceVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t ReplaceValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteValues(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents) override;
    uint32_t WriteDependentValues(uint32_t index, const QVector<ZDataValue>& dependents) override;
    uint32_t ClearValueAt(uint32_t index) override;
    uint32_t ClearRange(uint32_t first, uint32_t last) override;
    uint32_t Clear() override;
    uint32_t DeleteValueAt(uint32_t index) override;
    uint32_t DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record) override;
    uint32_t RecoverDeletion(const QUuid& id) override;
    uint32_t DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record) override;
    uint32_t ExcludeRange(QUuid& id, uint32_t first, uint32_t last) override;
    uint32_t IncludeRange(QUuid& id, uint32_t first, uint32_t last) override;
    uint32_t RecoverExclusion(const QUuid& id) override;

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeDataSet; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return true; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    void AddUpstreamAdapter(ZDataAdapter*) override { }
    void RemoveFromChain() override;

    // 0 normal, 1 completed frame, 2 full replay; any other mode leaves no access (no-data answers).
    void SetReadAccessMode(int32_t mode);
    // The current mode; -1 when there is no access object.
    int32_t GetReadAccessMode() const;
    ZDataSetReadAccess* GetReadAccess() const { return mReadAccess; }
    void DisconnectDataSet();
    ZDataSet* GetDataSet() const { return mDataSet; }

private:
    // The data set's editing face (its face operations, not the forced member forms).
    ZData::IDataEdit* EditFace() const;
    void OnDataSetChanged(ZDataSet& sender, ZData::ZDataChangedEventArgs& args);
    void OnDataSetFrameStarted(ZDataSet& sender);
    void OnDataSetFrameCompleted(ZDataSet& sender);
    void OnDataSetDeleted(ZDataSet& sender, ZData::ZDataSetDeletedEventArgs& args);
    void OnDataCleared(ZDataSet& sender, ZData::ZDataChangedEventArgs& args);

    ZDataSet* mDataSet;
    ZDataSetReadAccess* mReadAccess = nullptr;
    QMap<int32_t, ZDataSetReadAccess*> mAccessModes;
};
