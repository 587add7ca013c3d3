#pragma once
#include <atomic>

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataEdit.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReadFilter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IFullReplayDataReadAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSegmentOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/IDataStreamProvider.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/functional/ZFunctionRef.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/xml/ISavable.h"

#include <QDateTime>
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class IDataSetContainer;
class IDataStorage;
class QDomElement;
class ZDataSegment;
class ZDataTransactionHolder;
class ZDataTransactionRecord;
class ZDeletionTransaction;
class ZPackedTexts;
class ZStorageCopy;
class ZValueSteps;

namespace ZData {
class IDataParameterControl;
class ZDataParameterValueChangedEventArgs;
class IDataReplayControl;
class ZDataReplayTimeUpdatedEventArgs;
} // namespace ZData

// The values of one measurement in one run (or other data group), held in segments that readers see
// as one sequence of indexes. Reads take the read lock for the whole call, changes the write lock, and
// events are raised after the lock is released on the changing thread.
// Threading: created, changed, replayed and destroyed on the main thread; every read may come from any
// thread.
// Sources, one concern each: ZDataSet.cpp (construction, segments, the info face, the read filter,
// naming), ZDataSetRead.cpp, ZDataSetEdit.cpp, transactions/ZDataSetTransactions.cpp,
// ZDataSetStream.cpp (the hardware stream, frames, the deferred trim, clock-driven data),
// ZDataSetReplay.cpp, ZDataSetPersistence.cpp and ZDataSetCopy.cpp.
class ZDataSet : public ZData::IDataInfo,
                 public ZData::IDataRead,
                 public ZData::IDataReadFilter,
                 public ZData::IFullReplayDataReadAccess,
                 public ZData::IDataEdit,
                 public ZDataSegmentOwner,
                 public ISavable,
                 public ZEventHandlerHost
{
public:
    // The fixed identifier of the time measurement's standing data set.
    static const QUuid StandardDataSetID;
    static constexpr int DataGroupNone = 4095;
    static constexpr int DataGroupRun = 1;
    static constexpr int DataGroupCalibrationRun = 1536;
    static constexpr int IndVarTime = 1;

    // How an edit treats the read-only flag: the edit face honours it (Checked); the data set's owners
    // may write into a read-only data set (Forced).
    enum class EditPolicy { Checked, Forced };

    // Events, raised on the changing thread after the lock is released:
    // - A change of values (appends of the edit face and of the stream, writes, replacements, clearing a
    //   range, deletions, edit transactions, offsets, the replay limit moving, the deferred trim, preview
    //   values) raises DataSetChanged and then the read face's DataChanged with the same arguments.
    //   Data-set adapters and data associations hear DataSetChanged; whoever reads through the read
    //   face (statistics, the adapters stacked above) hears DataChanged. CopyFrom raises DataSetChanged
    //   alone.
    // - Clear, the owner emptying the data set, raises DataCleared alone; data-set adapters and data
    //   associations hear it.
    // - A frame of a triggered stream raises this class's FrameStarted and FrameCompleted (not the read
    //   face's events of the same names); data-set adapters pass them on to their readers.
    // - The destructor raises DataSetDeleted; data-set adapters let go of the data set.
    // - Renaming and a new symbol raise the info face's NameChanged and SymbolChanged; a rename also
    //   raises the measurement's DataSetRenamed, which lists of data sets hear.
    // - The read face's StatsChanged comes from the statistics that read this data set, never from it.
    ZEvent<ZDataSet&, ZData::ZDataChangedEventArgs&> DataSetChanged;
    ZEvent<ZDataSet&, ZData::ZDataSetDeletedEventArgs&> DataSetDeleted;
    ZEvent<ZDataSet&> FrameStarted;
    ZEvent<ZDataSet&> FrameCompleted;
    ZEvent<ZDataSet&, ZData::ZDataChangedEventArgs&> DataCleared;

    // The storages become the first segment's (owned).
    ZDataSet(const QUuid& id, const uint32_t& dataGroupNumber, int dataGroup, bool readOnly, int indVarType,
        IDataStorage* independentStorage, IDataStorage* dependentStorage, IDataSetContainer* container);
    // Before loading: no segment, data group None, read-only.
    explicit ZDataSet(IDataSetContainer* container);
    ~ZDataSet() override;
    ZDataSet(const ZDataSet&) = delete;
    ZDataSet& operator=(const ZDataSet&) = delete;

    // Info face.
    QUuid GetID() const override { return mDataSetID; }
    QString GetName() const override;
    void SetStartTime(const QDateTime& time) override { mStartTime = time; }
    QDateTime GetStartTime() const override;
    QDateTime GetStopTime() const override;
    bool IsReadOnly() const override { return mReadOnly; }
    bool IsRunDataSet() const override { return GetDataGroup() == DataGroupRun; }
    bool IsSavable() const override { return true; }
    ZData::IDataMeasurement* GetMeasurement() override;
    ZData::IDataRead* GetDataRead() override { return this; }
    ZData::IDataReadFilter* GetDataReadFilter() override { return this; }
    ZDataToken GetToken() override;
    bool MatchesToken(const ZDataToken& token) override;
    uint32_t GetColor() override { return GetSymbol().GetColor(); }
    const ZDataSymbol& GetSymbol() override;
    int GetIndVarType() const override { return mIndVarType; }
    bool IsIndependentEvenlySpaced() override;
    bool IsTimeSeries() override;
    double GetIndependentInterval() override;
    bool IsDependentIncreasing() override;
    bool IsDependentEvenlySpaced() override;
    double GetDependentInterval() override;
    bool GetContainerFlag() const override;
    double GetRecordedRate() const override;
    bool IsCollecting() const override { return mCollecting; }
    bool IsMonitoring() const override { return mMonitoring; }
    // Under the read lock: workers ask it while the main thread starts and ends replay.
    bool IsReplayActive() const override;
    bool IsCollectingLive() const override;
    int GetDataGroup() const override { return mDataGroup; }
    uint32_t GetDataGroupNumber() const override { return mDataGroupNumber; }
    uint64_t GetFrameCount() const override { return mFrameCount; }
    bool HasData() override { return GetCount() != 0; }
    // The transaction queries take no lock: only the main thread uses the transactions.
    bool HasDeletions() const override;
    bool HasExclusions() override;
    bool HasExclusionsIn(uint32_t first, uint32_t last) override;
    bool HasInclusionsIn(uint32_t first, uint32_t last) override;
    bool HasTransactions() const override { return !mTransactions.empty(); }
    bool HasOffsetTransactions() const override;
    int GetRecordingMode() const override;
    bool IndependentSupportsOffset() override;
    bool DependentSupportsOffset() override;
    double GetIndependentOffset() override;
    double GetDependentOffset() override;
    bool IsStandardDataSet() const override;
    ZDataSet* GetAggregateDataSet() override { return nullptr; }

    // Read face.
    ZData::IDataInfo* GetDataInfo() override { return this; }
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override;
    void GetCounts(uint32_t& count, uint32_t& usable) override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    // GetValues with the steps made on the block as its records are read. A data set that reads its
    // values otherwise overrides this as well.
    virtual uint32_t GetSteppedValues(
        uint32_t first, uint32_t& count, QVector<ZDataValue>& out, const ZValueSteps& steps);
    // Appends to runs the runs of excluded rows among the count visible rows from first on, ascending
    // (InvalidIndex when they are not all there; the runs found so far then stay). A number storage's
    // state words are read in place. A data set that reads its values otherwise overrides this as well.
    virtual uint32_t GetExcludedRuns(uint32_t first, uint32_t count, ZIndexRanges& runs);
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
    void AdjustValue(ZDataValue&) override { }
    uint32_t GetRawIndependentValue(uint32_t index, ZDataValue& out) override;

    // Full-replay face.
    uint32_t GetFullCount() override;
    uint32_t GetDisplayValueFull(uint32_t index, ZTextValue& out) override;
    uint32_t GetValueFull(uint32_t index, ZDataValue& out) override;
    uint32_t GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetValueAtFull(const ZDataValue& x, uint32_t& index, ZDataValue& out) override;
    uint32_t GetIndependentValueFull(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValuesFull(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t GetLastValueFull(ZDataValue& out);
    // Whether the independent values from first on are these, attribute and number bit for bit, as
    // GetIndependentValuesFull reads them; false where fewer can be read. records: the same values in
    // stored form (ZDataCache::WriteRecords), against which a stored column without an offset is
    // compared without reading its values out.
    bool HoldsIndependentValuesFull(
        uint32_t first, const QVector<ZDataValue>& values, const unsigned char* records);
    // GetFullCount and GetLastValueFull in one read.
    uint32_t GetCountAndLastValueFull(uint32_t& count, ZDataValue& out);
    // GetIndependentValuesFull of rows that a change of this data set announced: a follower of the
    // change takes what one before it read of the same rows, so that each block is read once however
    // many follow the data set.
    uint32_t GetChangedIndependentValues(
        ZData::ZDataChangedEventArgs& args, uint32_t first, uint32_t& count, QVector<ZDataValue>& out);
    // The stored records of the count independent values from first on, copied into out, for a stored
    // column without an offset in one segment; false otherwise (the values are then to be read).
    bool GetIndependentRecordsFull(uint32_t first, uint32_t count, std::vector<unsigned char>& out);
    // Whether such a column holds these records from first on; false also where it is not stored so.
    bool HoldsIndependentRecordsFull(uint32_t first, uint32_t count, const unsigned char* records);
    // The answer of look for such a column's count records from first on, seen where they are stored
    // under the read lock; false, without a look, where it is not stored so. look may read other data
    // sets, never write one.
    bool LookAtIndependentRecordsFull(
        uint32_t first, uint32_t count, ZFunctionRef<bool(const unsigned char* records)> look);

    // Reads of the frame completed last (the read segment).
    uint32_t GetCompletedCount();
    uint32_t GetCompletedValue(uint32_t index, ZDataValue& out);
    uint32_t GetCompletedValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);
    uint32_t GetCompletedValueAt(const ZDataValue& x, uint32_t& index, ZDataValue& out);
    uint32_t GetCompletedLastValue(ZDataValue& out);
    uint32_t GetCompletedIndependentValue(uint32_t index, ZDataValue& out);
    uint32_t GetCompletedIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);

    uint32_t FindIndexUnlimited(const ZDataValue& x, bool roundUp, bool mustBeInRange);
    // Index of the last sample at or before the time; -1 when none or when the data set is not a time series.
    uint32_t FindTimeIndex(const ZDataValue& t);

    // The stored records of a range of one segment as Base64 text (allocated with malloc; the caller
    // frees it), followed by up to maxPreview of the newest preview values.
    uint32_t EncodeValues(
        uint32_t first, uint32_t count, uint32_t maxPreview, bool withIndependent, char** out);
    // New storages (owned by the caller) holding a copy of a range of the read or write segment.
    uint32_t CopyRange(uint32_t first, uint32_t count, IDataStorage** independentOut,
        IDataStorage** dependentOut, bool fromReadSegment);
    // The same for a range of the data set's own indices, which may span several segments; segments
    // timed apart are copied as stored times.
    uint32_t CopyAcrossSegments(
        uint32_t first, uint32_t count, IDataStorage** independentOut, IDataStorage** dependentOut);
    // The last index of the segment being read; NoIndex without one or while it is empty.
    uint32_t GetReadSegmentEndIndex() const;

    // Read-filter face.
    bool IsFilterActive() const override { return mFilterMode != 0; }
    int GetFilterMode() const override { return mFilterMode; }
    void SetFilter(int mode, const QList<int>& list) override;
    int GetFilter(QList<int>& list) const override;
    void SetFilterVector(int mode, const QVector<int>& list) override;
    int GetFilterVector(QVector<int>& list) const override;
    void ClearFilter() override;

    // Replay.
    void BeginReplay(ZData::IDataReplayControl* control);
    void EndReplay();
    void OnReplayTimeUpdated(
        ZData::IDataReplayControl& control, ZData::ZDataReplayTimeUpdatedEventArgs& args);
    void RefreshReplayCount();
    void UpdateReplayCount();

    // Segments.
    ZDataSegment* CreateSegment(IDataStorage* dependent, IDataStorage* independent);
    void AppendSegment(IDataStorage* dependent, IDataStorage* independent);
    void RenumberSegments();
    int GetCacheKind() const override;
    // The storage type (IDataStorage::StorageType) of the first segment's independent values; -1
    // without one.
    int GetIndependentStorageType() const;
    bool IsFixedRateRecording();
    ZDataSegment* FindSegment(uint32_t index) const;
    void RemoveSegment(ZDataSegment* segment) override;
    int GetSegmentCount() const;
    // The saved names of the value files its segments keep their values in (not those of computed
    // storages, which have none).
    QStringList GetValueFileNames() const;
    // Makes this data set a copy of the other one (a duplicate): its data group, read-only flag and
    // kind of independent variable, and, when asked, its group number, name and symbol; the values
    // over clones of the other's storages, announced as one append. It takes the new identifier and
    // leaves the stream it was fed by. Copying from itself changes only those fields. A storage that
    // cannot be cloned leaves this data set as it was (StorageBufferError).
    uint32_t CopyFrom(
        const ZDataSet& other, const QUuid& newId, bool copySymbol, bool copyGroupNumber, bool copyName);

    ZRecursiveReadWriteLock& GetLock() const { return mLock; }

    // A run's name is its name parameter: the change comes back through OnParameterValueChanged.
    void SetName(const QString& name) override;
    void SetNameDirect(const QString& name);
    void SetSymbol(const ZDataSymbol& symbol) override;
    void SetCurrentValue(const ZDataValue& value) { mCurrentValue = value; }

    // Hardware stream.
    void ConnectStream(Korvel::IDataStreamProvider* provider);
    void DisconnectStream();
    void OnNewData(Korvel::IDataStreamProvider& provider, Korvel::ZNewDataEventArgs& args);
    void OnCurrentValue(Korvel::IDataStreamProvider& provider, Korvel::ZNewDataEventArgs& args);
    void SetEndTime(double t);
    double GetEndTime() const { return mEndTime; }
    bool IsEndTimeReached() const { return mEndTimeReached; }
    void SetTimeOrigin(double t);
    double GetTimeOffset() const { return mTimeOffset; }
    void SetStartBound(const ZDataValue& bound) { mStartBound = bound; }
    void SetAppendFlag(bool on) { mAppendFlag = on; }
    bool GetAppendFlag() const { return mAppendFlag; }
    void SetPeriodCheckPending(bool on) { mPeriodCheckPending = on; }
    bool IsPeriodCheckPending() const { return mPeriodCheckPending; }
    void SetCollecting(bool on) { mCollecting = on; }
    // Set while a calculation computes this data set; calculation threads read it without the lock.
    void SetCalculationBusy(bool on) { mCalculationBusy = on; }
    bool IsCalculationBusy() const { return mCalculationBusy; }
    void SetMonitoring(bool on) { mMonitoring = on; }

    // Edit face. A read-only data set answers DataIsReadOnly and nothing changes; storage failures
    // (FileSystemError, StorageBufferOverflow) also go to the container. Each operation calls the
    // member of the same name with the policy Checked.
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
    // No read-only check: the owner empties the data set, announced by DataCleared alone.
    uint32_t Clear() override;
    uint32_t DeleteValueAt(uint32_t index) override;
    // The transaction operations of the face record what they change, without a read-only check.
    uint32_t DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record) override;
    uint32_t RecoverDeletion(const QUuid& id) override;
    // Ranges of one segment in one step: each storage compacted once, one record that brings every
    // range back, one announcement of them all. Ranges over several segments answer InvalidOperation.
    uint32_t DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record) override;
    uint32_t ExcludeRange(QUuid& id, uint32_t first, uint32_t last) override;
    uint32_t IncludeRange(QUuid& id, uint32_t first, uint32_t last) override;
    uint32_t RecoverExclusion(const QUuid& id) override;

    // The edits with their policy: the data set's owners (measurements, the data transport) pass
    // Forced to write into a read-only data set.
    uint32_t SetVariantAt(
        uint32_t index, const ZDataValue& independent, const QVariant& value, EditPolicy policy);
    uint32_t SetValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy);
    uint32_t SetValueAtIndependent(
        const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy);
    uint32_t AppendTextValue(const ZDataValue& independent, const ZTextValue& text, EditPolicy policy);
    uint32_t AppendValue(const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy);
    uint32_t AppendValues(
        const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents, EditPolicy policy);
    // The text import's append: no time offset.
    uint32_t AppendTextValues(const QVector<ZTextValue>& texts, EditPolicy policy);
    uint32_t AppendPackedTexts(const ZPackedTexts& texts, EditPolicy policy);
    uint32_t WriteVariantAt(
        uint32_t index, const ZDataValue& independent, const QVariant& value, EditPolicy policy);
    uint32_t WriteValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy);
    // What GetCountAndLastValueFull answers after a write, read while the write still held the lock;
    // valid only when nothing wrote to the data set after it, its announcement included.
    struct WrittenTail
    {
        bool mValid = false;
        uint32_t mCount = 0;
        ZDataValue mLastValue;
    };
    uint32_t WriteBlocks(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents, EditPolicy policy, WrittenTail* tail = nullptr);
    uint32_t ReplaceVariantAt(
        uint32_t index, const ZDataValue& independent, const QVariant& value, EditPolicy policy);
    uint32_t ReplaceValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent, EditPolicy policy);
    // Rows from first on, all inside one segment, take the texts and independent values, announced as one
    // modification.
    uint32_t ReplaceTextValues(uint32_t first, const QVector<ZDataValue>& independents,
        const QVector<ZTextValue>& texts, EditPolicy policy);
    // Without independent values only the dependent ones are written; truncate deletes what lies past the
    // written block.
    uint32_t WriteValues(uint32_t index, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& dependents, bool truncate, EditPolicy policy);
    // Appends count stored records at index (the count) to a data set whose values are their own
    // independent values in a number cache without an offset, as WriteValues would append the values
    // they hold. written false, with nothing changed, where the data set is not stored so: the values
    // are then to be written.
    uint32_t AppendSharedRecords(
        uint32_t index, const unsigned char* records, uint32_t count, EditPolicy policy, bool& written);
    // An empty data set of one segment takes the stored column of the other one, whose values are their
    // own independent values in a number cache without an offset, starting at 0: both read the same
    // storage until either changes, which first gives it a copy of its own. Only while the other has
    // taken no write since its GetWriteCount() gave writes; shared false, nothing changed, otherwise.
    // The appended rows are announced in blocks of the given size, as appending them so would.
    uint32_t ShareStoredColumnOf(ZDataSet& other, uint64_t writes, uint32_t block, bool& shared);
    // Grows with every operation that takes the write lock.
    uint64_t GetWriteCount() const { return mWrites.load(std::memory_order_acquire); }
    uint32_t ClearValueAt(uint32_t index, EditPolicy policy);
    uint32_t ClearRange(uint32_t first, uint32_t last, EditPolicy policy);
    uint32_t DeleteValueAt(uint32_t index, EditPolicy policy);

    // Other edits; none of them checks read-only.
    // A block of stored value records as standard Base64 text: the independent block first (when
    // given), then the dependent block, 16 characters per value each; a text of any other length is refused,
    // and so are blocks of more rows, or starting further past the end, than MaxEncodedBlockRows.
    static constexpr uint32_t MaxEncodedBlockRows = 1000000;
    uint32_t WriteEncodedBlock(uint32_t first, uint32_t count, bool hasIndependent, const char* base64Text);
    // Swaps the last segment for one over the given storages (owned from here on).
    void ReplaceStorage(IDataStorage* dependent, IDataStorage* independent);
    // Clear, then the values as one block (with the policy Checked).
    uint32_t ReplaceAllValues(const QVector<ZDataValue>& independents, const QVector<ZDataValue>& dependents);
    // Replaces every interval storage by a number cache of its values, under the write lock.
    void MaterializeIntervalStorages();
    // Under the write lock.
    void ResetSegments();
    void RemoveEmptySegments();

    // Edit transactions (dataset/transactions/ZDataSetTransactions.cpp).
    // Without transaction nothing is kept; withoutCopy records nothing to give back (re-applying).
    uint32_t DeleteData(QUuid& id, uint32_t first, uint32_t last, bool transaction, bool withoutCopy);
    uint32_t DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool transaction, bool withoutCopy);
    uint32_t ExcludeRange(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord);
    uint32_t IncludeRange(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord);
    uint32_t SetDependentOffset(double offset, bool withoutRecord);
    uint32_t SetIndependentOffset(double offset, bool withoutRecord);
    // Undoes the newest transaction when it is the offset with that id: the offset it replaced comes
    // back, announced as a modification of every value. TransactionIDNotFound when the newest is
    // another, InvalidOperation when the replaced offset is unknown (a loaded record).
    uint32_t RecoverOffset(const QUuid& id);
    // Moves the records out into the holder (which owns them from then on).
    bool TakeTransactions(ZDataTransactionHolder& holder);
    // Takes the holder's records back and applies them again without making new records.
    bool ApplyTransactions(ZDataTransactionHolder& holder);
    int GetTransactionCount() const;
    // Null when there is none.
    QUuid GetNewestTransactionID() const;
    void SaveTransactions(QDomElement& parent) const;
    // Records that do not fit the data set's values are dropped with a log line.
    void LoadTransactions(const QDomElement& parent);
    // Saving and loading. Load replaces the settings and segments of a data set made for loading and
    // raises no event; malformed settings take their defaults, with a log line.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    // The attributes and the symbol, without the segments.
    void SaveSettings(QDomElement& element);
    void LoadSettings(const QDomElement& element);
    // Only the data group number and the symbol.
    void SaveGroupAndSymbol(QDomElement& element);
    void LoadGroupAndSymbol(const QDomElement& element);
    double GetZeroOffsetValue() const { return mZeroOffsetValue; }
    void SetZeroOffsetValue(double value) { mZeroOffsetValue = value; }
    bool GetDataHasBeenDeleted() const { return mDataHasBeenDeleted; }
    // The saved data set brought statistics, which count as complete.
    bool HasLoadedStatistics() const { return mStatisticsLoaded; }
    // A run parameter of this data set changed: its name is read from there, so announce it.
    void OnParameterValueChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args);

    // Frames, deferred trim, preview values and clock-driven data.
    void OnStreamFrameStarted(Korvel::IKorvel& sender, Korvel::MeasurementEventArgs& args);
    void OnStreamFrameCompleted(Korvel::IKorvel& sender, Korvel::MeasurementEventArgs& args);
    // The first frame makes a second segment: the write segment takes the frame being written, the
    // read segment keeps the last completed one.
    void StartFrame();
    void CompleteFrame();
    bool IsFrameInProgress() const { return mFrameInProgress; }
    void SetFrameCount(uint64_t count) { mFrameCount = count; }
    // Ends double buffering: the last completed frame stays, the partly written one is dropped.
    void CloseOpenSegment();
    void DropEmptyTrailingSegments();
    // Waits (retrying on every pass of the event loop) until a sample reaches startTime - keepBefore,
    // then drops the earlier samples, makes startTime the time origin and commits the preview values.
    void StartDeferredTrim(double startTime, double keepBefore);
    void ApplyDeferredTrim();
    void CancelDeferredTrim();
    bool IsTrimPending() const { return mPendingTrim != nullptr; }
    void CommitPreview();
    // Tells the readers that the preview marks of the newest values may have changed.
    void RefreshPreview();
    // Keeps the latest reading (the newest preview value, else the reading kept before) at index.
    uint32_t KeepValue(uint32_t index, ZDataValue& independent);
    // Clock-driven data: values equal to the times from start to end, clipped to the end time.
    uint32_t StartClockData(
        const ZDataValue& start, const ZDataValue& end, bool markAdded, EditPolicy policy);
    uint32_t ExtendClockData(const ZDataValue& end, bool markAdded, EditPolicy policy);

private:
    using ReadLocker = ZRecursiveReadWriteLock::ReadLocker;
    using WriteLocker = ZRecursiveReadWriteLock::WriteLocker;
    // Two values closer than this are equal (times and values alike).
    static constexpr double ValueTolerance = 1e-9;

    uint32_t TotalCount() const;
    uint32_t VisibleCount(bool full) const;
    QList<ZDataSegment*> SegmentsOf(uint32_t first, uint32_t last) const;
    // What a write does to a segment's storage borrowed from another data set: copied to be its own
    // first (a change), let go for an empty one (the values all go) or kept (the storage is only read,
    // or the segment deleted).
    enum class Borrowed { Copied, Emptied, Kept };
    // Whether the write lock was granted; a refusal is logged and reported, and the caller returns
    // at once without changing anything. Borrowed storages are then dealt with as asked; a copy that
    // cannot be made refuses the write the same way.
    bool WriteGranted(const ZRecursiveReadWriteLock::WriteLocker& lock, const char* operation,
        Borrowed borrowed = Borrowed::Copied);
    // The first segment that holds values (index 0 lies in it); the first segment when none does.
    ZDataSegment* FirstFilledSegment() const;
    // An empty storage of the same kind (an interval storage keeps its interval); null for a kind that
    // cannot be made empty.
    static std::unique_ptr<IDataStorage> EmptyStorageLike(IDataStorage& storage);
    // Which values a family of reads sees: the read face the replay-limited values, the full-replay face
    // all of them, the completed-frame reads the frame completed last (the read segment) alone.
    enum class ReadScope { Visible, Full, Completed };
    // The segments and the count of a scope, taken under the read lock.
    struct ReadView
    {
        // The only segment of the completed-frame reads; null for the other scopes.
        ZDataSegment* mOnly = nullptr;
        // Without a segment to read, index reads answer mAbsent.
        bool mReadable = false;
        uint32_t mAbsent = 0;
        uint32_t mCount = 0;
    };
    ReadView ViewOf(ReadScope scope) const;
    ZDataSegment* FindIn(const ReadView& view, uint32_t index) const;
    // The segment of the full view that holds the count values from first on; null where none does.
    ZDataSegment* FullSegmentHolding(uint32_t first, uint32_t count) const;
    QList<ZDataSegment*> SegmentsIn(const ReadView& view, uint32_t first, uint32_t last) const;
    // The one read routine of each kind; the families of each scope call them.
    uint32_t ReadCount(ReadScope scope) const;
    uint32_t ReadValue(ReadScope scope, uint32_t index, ZDataValue& out, bool independent);
    uint32_t ReadLastValue(ReadScope scope, ZDataValue& out, uint32_t* count = nullptr);
    // ReadLastValue's read, under a lock the caller holds.
    uint32_t LastValueIn(const ReadView& view, ZDataValue& out, uint32_t* count);
    // A block read of the scope's range, segment by segment through read, under the read lock.
    template <typename Value, typename Read>
    uint32_t ReadRange(ReadScope scope, uint32_t first, uint32_t& count, QVector<Value>& out, Read read);
    uint32_t ReadValueAt(ReadScope scope, const ZDataValue& x, uint32_t& index, ZDataValue& out);
    // A display value of a segment that holds the index: its text, or its number formatted.
    uint32_t ReadDisplayValue(ZDataSegment& segment, uint32_t index, ZTextValue& out);
    uint32_t FindIndexLimited(const ZDataValue& x, bool roundUp, bool mustBeInRange, bool full);
    bool FormatValue(const ZDataValue& value, ZTextValue& out) const;
    uint32_t SearchTime(const ZDataValue& time, bool mustBeInRange);
    bool EvenlySpaced(bool independent);
    double Interval(bool independent);
    void RaiseChange(ZData::ZDataChangedEventArgs& args);
    // Announces an edit's range (not primary, not from replay).
    void Announce(uint32_t first, uint32_t last, int32_t changeType, bool dependentOnly = false);
    bool ContainerCollecting() const;
    void ReportStorageFailure(uint32_t code);
    // The one road of appends, for the edits and for the live samples of the hardware stream: appends
    // through the last segment under the write lock, reports a storage failure to the container and
    // announces what was added, as primary data when it came from the stream.
    // asStored, when given, is where the append leaves the independent values it stored as they are
    // (null when it changed them): the announcement then carries them for the followers, which
    // would otherwise read them back.
    uint32_t AppendThrough(ZFunctionRef<uint32_t(ZDataSegment&)> append, EditPolicy policy,
        bool fromStream = false, const QVector<ZDataValue>* const* asStored = nullptr);
    bool Refuses(EditPolicy policy) const { return policy == EditPolicy::Checked && mReadOnly; }
    // Whether a segment holds the index, under the read lock.
    bool HoldsIndex(uint32_t index) const;

    QUuid mDataSetID;
    uint32_t mDataGroupNumber = 0;
    int mDataGroup = DataGroupNone;
    QList<ZDataSegment*> mSegments;
    ZDataSegment* mWriteSegment = nullptr;
    ZDataSegment* mReadSegment = nullptr;
    IDataSetContainer* mContainer;
    int mIndVarType = 0;
    QString mName;
    std::unique_ptr<ZDataSymbol> mSymbol;
    bool mReadOnly = true;
    // Read by statistics workers without the data set's lock.
    std::atomic<bool> mCollecting { false };
    std::atomic<bool> mMonitoring { false };
    std::atomic<bool> mCalculationBusy { false };
    ZDataValue mCurrentValue;
    bool mReplayActive = false;
    ZDataValue mReplayTime;
    uint32_t mReplayCount = 0;
    ZData::IDataReplayControl* mReplayControl = nullptr;
    ZDataValue mLastValue;
    mutable ZRecursiveReadWriteLock mLock;
    std::atomic<uint64_t> mWrites { 0 };
    uint64_t mFrameCount = 0;
    QDateTime mStartTime;
    int mFilterMode = 0;
    QList<int> mFilterList;
    Korvel::IDataStreamProvider* mStreamProvider = nullptr;
    double mTimeOffset = 0.0;
    ZDataValue mStartBound;
    double mEndTime = 1.7976931348623157e308;
    bool mEndTimeReached = false;
    bool mAppendFlag = false;
    bool mPeriodCheckPending = false;
    // A failed hardware append is logged once per connection; every failure still reaches the container.
    bool mStreamFailureLogged = false;
    QVector<double> mShiftedSamples;
    // Edit transactions, oldest first; only the newest can be recovered.
    std::vector<std::unique_ptr<ZDataTransactionRecord>> mTransactions;
    // Loading.
    void LoadSymbol(const QDomElement& element, bool alwaysNextAutomatic);
    void FollowParameterChanges();
    // The stored value of a parameter of this data set's run; invalid for other data groups, without a
    // parameter manager or when the run has none.
    QVariant ReadRunParameter(const QUuid& parameterId) const;
    // An empty storage in place of one that a saved segment lacks.
    IDataStorage* MakeEmptyStorage(bool dependent) const;
    double mZeroOffsetValue = 0.0;
    bool mDataHasBeenDeleted = false;

    uint32_t WriteThrough(uint32_t index, ZFunctionRef<uint32_t(ZDataSegment&)> insert, EditPolicy policy);
    uint32_t ReplaceThrough(uint32_t index, ZFunctionRef<uint32_t(ZDataSegment&)> replace, EditPolicy policy);
    // Whether the rows refer to runs or trials whose parameter they show, so that a cleared row keeps
    // its reference and empties the parameter instead.
    bool ClearsThroughReferences() const;
    uint32_t ClearReferencedRange(uint32_t first, uint32_t last);
    // Replaces an interval storage of the segment by a number cache of its values.
    bool MaterializeSide(ZDataSegment& segment, bool dependent);
    bool MaterializeForDelete(ZDataSegment& segment, uint32_t first, uint32_t last);
    uint32_t CopySideForDeletion(ZDataSegment& segment, bool dependent, const ZIndexRanges& positions,
        bool withCopy, std::unique_ptr<ZStorageCopy>& copy);
    uint32_t DeleteRangesRecorded(
        ZDataSegment& segment, QUuid& id, const ZIndexRanges& ranges, bool withoutCopy);
    // Announces a change of the ranges, first to last, the ranges themselves when there are several.
    void AnnounceRanges(const ZIndexRanges& ranges, int32_t changeType);
    uint32_t DeleteRecorded(
        ZDataSegment& segment, QUuid& id, uint32_t first, uint32_t last, bool withoutCopy);
    bool CopyFits(const ZStorageCopy* copy, const IDataStorage* storage, uint32_t restoreCount) const;
    // Gives one side its kept values back; undo takes them out again.
    // positions: where the kept values go, in the segment's positions after the restore.
    uint32_t RestoreSide(ZDataSegment& segment, bool dependent, const ZStorageCopy& copy,
        const ZIndexRanges& positions, std::function<void()>& undo);
    bool DeletionFits(ZDataSegment& segment, const ZDeletionTransaction& deletion) const;
    // Both sides or neither.
    uint32_t RestoreDeletion(ZDataSegment& segment, const ZDeletionTransaction& deletion);
    uint32_t ChangeExclusion(QUuid& id, uint32_t first, uint32_t last, bool withoutRecord, bool exclude);
    uint32_t ChangeOffset(bool dependent, double offset, bool withoutRecord);
    bool RecordFitsData(const ZDataTransactionRecord& record) const;
    bool mStatisticsLoaded = false;

    // Trim time (truncated to 1e-10), time kept before it, end time waiting for the trim (0: none).
    struct PendingTrim
    {
        double mTrimTime;
        double mKeepBefore;
        double mPendingEndTime;
    };
    void OnTrimTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    // The clock end clipped to the end time; reached tells whether the end time was met.
    double ClipToEndTime(double end, bool& reached) const;
    void TellEndTimeReached();
    // A new segment of the write segment's kind for the frame buffer; null when none can be made.
    ZDataSegment* MakeFrameBuffer();
    bool mFrameInProgress = false;
    std::unique_ptr<PendingTrim> mPendingTrim;
    // Made by the first deferred trim, on the main thread.
    std::unique_ptr<ZTimer> mTrimTimer;
    // What to add to a new time before it is stored in the segment: the time offset less the offset
    // that a deferred trim left on a number cache (which adds it back on every read).
    double StoredTimeShift(const ZDataSegment& segment) const;
    // Tells the measurement's lists of data sets that this one has a new name.
    void AnnounceRename();
};
