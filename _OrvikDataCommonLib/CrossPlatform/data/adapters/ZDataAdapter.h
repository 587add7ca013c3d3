#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QVariant>
#include <cstdint>

class ZAdapterToken;
class ZRecursiveReadWriteLock;
class ZValueSteps;

// One link of a chain of adapters ordered by rank: reads and edits it does not answer itself go upstream
// toward the source, the reading face's events come downstream toward the bundle input. The chain owns
// nothing.
// Threading: built, linked, unlinked and deleted on the main thread; events run on the raising thread.
// A chain that ends in an adapter with a chain lock (a bundle input) is read by other threads under
// that lock's read side, so every link change takes its write side.
class ZDataAdapter : public ZData::IDataRead,
                     public ZData::IDataEdit,
                     public ISavable,
                     public ZEventHandlerHost
{
public:
    // Adapter type codes (the search key of FindInChain).
    enum AdapterType : int32_t {
        TypeDataSet = 1000,
        TypeConstant = 1001,
        TypeSelection = 1002,
        TypeUnitConverter = 1003,
        TypeDataInput = 1004,
        TypeQuickCalc = 1006,
        TypeOffset = 1007,
        TypeConditionTester = 1008,
        TypeSoftTrigger = 1009,
        TypeSmooth = 1010,
        TypeFrame = 1011,
        TypeOffset2 = 1012,
        TypePreviewFixedValue = 1013,
        TypePreviewFixedLength = 1014,
        TypePreviewSlidingWindow = 1015,
        TypePreviewFixedStringValue = 1016,
        TypeOffset3 = 1017
    };

    static const QString RankAttribute;

    explicit ZDataAdapter(uint32_t rank);
    ~ZDataAdapter() override;
    ZDataAdapter(const ZDataAdapter&) = delete;
    ZDataAdapter& operator=(const ZDataAdapter&) = delete;

    // Reading face: forwarded to the upstream adapter.
    ZData::IDataInfo* GetDataInfo() override;
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override;
    void GetCounts(uint32_t& count, uint32_t& usable) override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset) override;
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValidValue(ZDataValue& out) override;
    uint32_t GetCurrentValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue& in, ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    uint32_t GetIndexOf(const ZDataValue& x) override;
    void AdjustValue(ZDataValue& value) override;
    uint32_t GetRawIndependentValue(uint32_t index, ZDataValue& out) override;

    // Editing face: forwarded to the upstream adapter, so that an edit through a chain edits the source.
    // Its GetDataInfo is the reading face's.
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

    // GetValues with the later adapters' steps made on the block after this adapter's own change.
    // Adapters that only change numbers add their step and pass the list upstream, so that the block
    // is passed over once; by default the block is read and then stepped.
    virtual uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& later);
    // Appends to runs the runs of rows among the count rows from first on whose values carry the
    // exclusion mark, ascending; InvalidIndex when the rows are not all there (the runs found so far
    // then stay). By default the values are read and looked at; an adapter that leaves the marks as
    // its upstream gives them passes the question up, so that the source reads only the marks.
    virtual uint32_t GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs);

    // A new adapter of the same kind, rank and settings, in no chain; null for kinds that are not copied.
    virtual ZDataAdapter* Clone() = 0;
    virtual int32_t GetAdapterType() = 0;
    virtual void GetAdapterToken(ZAdapterToken& token) = 0;
    // False only for the bundle input: whoever takes any other adapter out of its chain deletes it.
    virtual bool IsOwnedByChain() = 0;
    virtual int GetParameterCount() = 0;
    virtual bool PreservesUnits() = 0;
    virtual void SetParameter1(const QVariant& value);
    virtual void SetParameter2(const QVariant& value);
    virtual void SetParameter3(const QVariant& value);
    virtual void AddUpstreamAdapter(ZDataAdapter* adapter);
    virtual void AddDownstreamAdapter(ZDataAdapter* adapter);
    virtual void RemoveFromChain();
    virtual void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args);
    virtual void OnFrameStarted(ZData::IDataRead& sender);
    virtual void OnFrameCompleted(ZData::IDataRead& sender);
    virtual void OnStatsChanged(ZData::IDataRead& sender, ZData::ZDataStatsEventArgs& args);
    virtual void SetUpstream(ZDataAdapter* upstream);
    virtual void DisconnectUpstream();
    // The lock of the adapter at the chain's downstream end; null when that adapter has none.
    virtual ZRecursiveReadWriteLock* GetChainLock();

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // Changes the rank only while the adapter is in no chain.
    void SetRank(uint32_t rank);
    uint32_t GetRank() const { return mRank; }
    ZDataAdapter* GetUpstream() const { return mUpstream; }
    ZDataAdapter* GetDownstream() const { return mDownstream; }
    ZDataAdapter* FindInChain(int32_t type, bool upstream);
    ZDataAdapter* GetChainEnd(bool upstream);

protected:
    // Holds the write side of the chain's lock, when the chain has one, while an adapter changes its
    // links or the settings that reads depend on.
    class ChainChangeGuard
    {
    public:
        explicit ChainChangeGuard(ZRecursiveReadWriteLock* lock);
        ~ChainChangeGuard();
        ChainChangeGuard(const ChainChangeGuard&) = delete;
        ChainChangeGuard& operator=(const ChainChangeGuard&) = delete;

    private:
        ZRecursiveReadWriteLock* mLock;
    };

    // GetSteppedValues of the upstream adapter.
    uint32_t GetUpstreamSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps);
    // GetExcludedRuns of the upstream adapter.
    uint32_t GetUpstreamExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs);
    // RemoveFromChain of a source adapter: the downstream neighbour is left without upstream.
    void DetachDownstream();
    // The answer of a read-only adapter to a value edit: InvalidOperation, with a log line naming it.
    static uint32_t RefuseEdit(const char* where);
    // The token of a source adapter, which has no settings.
    void FillSourceToken(ZAdapterToken& token) const;

    ZDataAdapter* mUpstream = nullptr;
    // The upstream adapter's editing face; set and cleared together with mUpstream.
    ZData::IDataEdit* mUpstreamEdit = nullptr;
    ZDataAdapter* mDownstream = nullptr;
    uint32_t mRank = 0;

private:
    void DisconnectUpstreamDirect();
};
