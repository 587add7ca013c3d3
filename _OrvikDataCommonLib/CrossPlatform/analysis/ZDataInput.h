#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QUuid>
#include <QVector>

#include <cstdint>
#include <memory>

class IInputOwner;
class IMappedFile;
class ZDataStats;
class ZDataSymbol;
class ZPackedTexts;
class ZReferenceCache;
class ZStatisticsRecord;

namespace ZData {
class IDataBundle;
class IDataMeasurement;
class IDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetSingletonValueChangedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceTypeChangingArgs;
class ZDataStatsEventArgs;
class ZErrorChangedEventArgs;
class ZIndependentVariableTypeChangedEventArgs;
class ZNumberFormatterChangedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// One column of a data bundle: the downstream end of an adapter chain whose source end reads one data
// set of one measurement (a data-set adapter) or the value of a single-value source. It connects to a
// source and data set by id, follows the source's and measurement's events and hands them to its owner,
// answers the bundle's reads through the chain or, while the bundle aligns the column on a common time
// base, from an aligned cache of rows that the bundle writes, guards and passes on the display's edits,
// and keeps the column's number format, error options (with one error input per side reading the error
// data through a copy of the chain) and statistics, which follow the source until the display sets its
// own.
// Threading: the main thread owns the input, its chain and its caches; a reader on another thread holds
// mLock's read side for a whole block read, chain walk and aligned cache included, and every chain,
// connection or cache change takes its write side. The read window and the write cache belong to the
// bundle's alignment on the main thread.
class ZDataInput : public ZDataAdapter
{
public:
    static constexpr uint32_t InputRank = 2147483647u;
    // Data-set tracking modes that the owner applies: follow the latest run, or keep the chosen one.
    static constexpr int32_t TrackLatest = 3;
    static constexpr int32_t TrackNone = 0;
    // Rows the write cache holds before it is flushed into the target cache.
    static constexpr int WriteCacheRows = 10000;
    // Rows the write cache has room for at first.
    static constexpr int FirstWriteCacheRows = 1024;
    // Rows of the read window, and how many of them lie before the row asked for.
    static constexpr int ReadWindowRows = 10000;
    static constexpr uint32_t ReadWindowLead = 100;
    // Sides of the error options.
    static constexpr int MaximumSide = 0;
    static constexpr int MinimumSide = 1;
    static constexpr int OwnFormatSide = -1;
    // Accuracy types: fixed values (0 and 2), percent of the value, the values of error data.
    static constexpr int32_t PercentAccuracy = 1;
    static constexpr int32_t ErrorDataAccuracy = 3;

    explicit ZDataInput(IInputOwner* owner);
    ~ZDataInput() override;

    // Reading face, each under the read lock.
    ZData::IDataInfo* GetDataInfo() override;
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override;
    void GetCounts(uint32_t& count, uint32_t& usable) override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    // The same texts appended to one buffer, without a string per value (an unset value is empty).
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, ZPackedTexts& out);
    // The values' texts in that format appended to out, an unset value's empty.
    static void AppendFormatted(
        const QVector<ZDataValue>& values, const ZNumberFormatter& format, ZPackedTexts& out);
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    // Whether GetValues reads each row as GetValue does: only data sets and unit conversions upstream.
    bool ReadsBlocksAsRows();
    // Whether every display text is the number formatter's text of the value (an unset value's empty),
    // as for numbers; false where texts come from the data.
    bool DisplaysFormattedValues();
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

    // Editing face: the guarded edits answer InvalidIndex, InvalidValue, NoDataConnection or
    // InvalidOperation without touching the data set, and log what the upstream refuses.
    uint32_t SetVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t WriteVariantAt(uint32_t index, const ZDataValue& independent, const QVariant& value) override;
    uint32_t WriteValueAt(
        uint32_t index, const ZDataValue& independent, const ZDataValue& dependent) override;
    uint32_t ClearRange(uint32_t first, uint32_t last) override;
    uint32_t DeleteData(QUuid& id, uint32_t first, uint32_t last, bool record) override;
    uint32_t RecoverDeletion(const QUuid& id) override;
    uint32_t DeleteRanges(QUuid& id, const ZIndexRanges& ranges, bool record) override;
    uint32_t RecoverExclusion(const QUuid& id) override;
    // Exclude from analysis, or include again, the rows first to last in an edit transaction.
    uint32_t ExludeData(QUuid& id, uint32_t first, uint32_t last);
    uint32_t IncludeData(QUuid& id, uint32_t first, uint32_t last);

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeDataInput; }
    void GetAdapterToken(ZAdapterToken& token) override;
    // The adapter goes upstream, and a copy of it into each error input's chain.
    void AddUpstreamAdapter(ZDataAdapter* adapter) override;
    // The aligned caches follow the new upstream reader.
    void SetUpstream(ZDataAdapter* upstream) override;
    void DisconnectUpstream() override;
    bool IsOwnedByChain() override { return false; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    // Nothing lies downstream of an input, and it never leaves its bundle.
    void AddDownstreamAdapter(ZDataAdapter*) override { }
    void RemoveFromChain() override { }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;
    void OnFrameStarted(ZData::IDataRead& sender) override;
    void OnFrameCompleted(ZData::IDataRead& sender) override;
    // Statistics of the upstream, and those the input's own statistics announce through its own
    // StatsChanged event, go to the owner with the input's index and data set.
    void OnStatsChanged(ZData::IDataRead& sender, ZData::ZDataStatsEventArgs& args) override;
    ZRecursiveReadWriteLock* GetChainLock() override { return &mLock; }

    // Connection. A video or audio source is refused; a null source disconnects. A null data-set id
    // binds no data set; an id whose data set does not exist yet stays pending until a later call binds
    // it. With keepAdapters the adapters between the data set and the input stay in the chain.
    void SetDataConnection(ZData::IDataSource* source, const QUuid& dataSetId, bool keepAdapters);
    void ReleaseDataSet();
    void ReleaseDataSource(bool keepAdapters);
    // Both error inputs let go of their data and adapters.
    void ReleaseErrorInputs();
    // A suspended input keeps its source and data set but reads nothing.
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return mSuspended; }
    bool IsConnected();
    bool IsDataReady() const { return mDataReady; }
    void SetDataReady(bool ready) { mDataReady = ready; }

    IInputOwner* GetOwner() const { return mOwner; }
    int GetInputIndex() const { return mInputIndex; }
    void SetInputIndex(int index) { mInputIndex = index; }
    int32_t GetTrackingMode() const { return mTrackingMode; }
    void SetTrackingMode(int32_t mode) { mTrackingMode = mode; }
    // The person chose no run for the input: it keeps its source and takes no run by itself.
    bool IsNoDataChosen() const { return mNoDataChosen; }
    void SetNoDataChosen(bool chosen) { mNoDataChosen = chosen; }
    ZData::IDataSource* GetDataSource() const { return mSource; }
    // The source when it is a measurement, else null.
    ZData::IDataSource* GetMeasurementSource() const;
    ZData::IDataMeasurement* GetMeasurement() const { return mMeasurement; }
    QUuid GetDataSetID() const;
    QUuid GetPendingDataSetID() const { return mPendingDataSetID; }
    // A measurement whose data set (or, without one, the measurement itself) is there to be read.
    bool IsDataSetOpen() const;
    // The bound data set (any, without one) is being recorded.
    bool IsDataSetLive() const;
    // 2 for a single-value source, 1 while the bound data set is recorded, else 0.
    int32_t GetDataSetLiveState() const;
    // The measurement's latest data set of its data group; null without a measurement.
    QUuid GetLatestDataSetID() const;
    // The source, its data set, the input's unit and the source type; the null token without a source.
    ZDataToken GetDataToken();
    // The unit shown: the chain's unit converter's target unit, else the source's display unit, else -1.
    int32_t GetUnit();
    // Shows the error data of each error input in the unit through its unit converter.
    void SetUnit(int32_t unit);
    // A value through the chain's unit converter, forward or back; unchanged without one.
    void ConvertToInputUnit(ZDataValue& value);
    void ConvertFromInputUnit(ZDataValue& value);
    // The window of the chain's frame adapter: first upstream row and row count, and the adapter;
    // -1, 0 and null without one or while its window is empty.
    bool HasFrameAdapter();
    void GetFrameRange(int32_t& first, int32_t& count, ZDataAdapter*& frameSource);
    // The data set's symbol, or a single-value source's; false when there is none.
    bool GetSymbol(ZDataSymbol& symbol);
    // The source's default display range passed through the chain; NoDataConnection without a source.
    uint32_t GetDefaultDisplayRange(ZDataValue& minimum, ZDataValue& maximum);
    // A new read access mode for the chain's data-set adapter.
    void SetDataSetAccessMode(int32_t mode);
    // The bound data set's edit blocks, when the input is connected.
    bool DataSetHasBlocks();
    bool DataSetHasBlockInRange(uint32_t first, uint32_t last);
    bool DataSetHasOtherBlockInRange(uint32_t first, uint32_t last);
    // Takes the adapter out of the chain, and deletes it when the chain owns it.
    void RemoveAdapter(ZDataAdapter* adapter);
    // Takes the adapter of the type out of each error input's chain.
    void RemoveErrorInputAdapter(int32_t type);
    // The first and last time from the statistics (entries 0 and 1); ValueNotFound with both unset and
    // empty set while they are not known.
    uint32_t GetTimeRange(ZDataValue& first, ZDataValue& last, bool& empty);

    // Aligned caches. While one exists, the counts and the row reads of the reading face answer from
    // it; the bundle writes its rows (literal values, or references to rows of the upstream reader)
    // through the write cache into the target cache, which is the aligned cache itself or a second
    // cache that SwapAlignedCaches makes the one read.
    void EnableAlignedCache(bool separateTarget);
    void DisableAlignedCache();
    void UseSingleTargetCache();
    void SwapAlignedCaches();
    // Forget the rows written and the read buffers; ClearAlignmentState expects the write lock held.
    void ResetAlignedRows();
    void ClearAlignmentState();
    // A row into the write cache, which is flushed first when it is full. A refused flush answers its
    // code, and the aligned rows are then reset, so that the next pass writes them again.
    // Inline while the write cache has room: the alignment appends every row it writes.
    uint32_t AppendCachedValue(const ZDataValue& value)
    {
        if (!HasWriteCacheRoom())
            return FlushAndAppendCachedValue(value);
        // Field by field: a value just made is read back by the halves it was stored in.
        mWriteCache[mWriteCacheCount++] = ZDataValue(value.GetAttribute(), value.GetValue());
        return ZData::NoError;
    }
    // A literal value (or one for row -1) as it is; otherwise a reference to the upstream row.
    uint32_t AppendAlignedRow(const ZDataValue& value, int32_t row)
    {
        if (value.HasFlags(ZData::AttributeLiteralRow) || row == -1)
            return AppendCachedValue(value);
        const uint32_t attribute = ZDataValue::StateSet | ZData::AttributeReferenceRow
            | (value.GetFlags() & ZData::AttributePreview);
        if (!HasWriteCacheRoom())
            return FlushAndAppendCachedValue(ZDataValue(attribute, double(row)));
        mWriteCache[mWriteCacheCount++] = ZDataValue(attribute, double(row));
        return ZData::NoError;
    }
    uint32_t FlushWriteCache();
    // Rows of the target cache (the input's own count without one).
    uint32_t GetAlignedRowCount();
    // The bytes the aligned caches keep in their value files.
    uint64_t GetAlignedCacheBytes();
    // Those and the rows still in the write cache: what the alignment has written so far. Main thread,
    // which alone writes them: no lock.
    uint32_t GetWrittenAlignedRowCount();
    // The last target row that refers to the upstream row; -1 none.
    int32_t FindAlignedRowOfIndex(int32_t row);
    // The upstream row referred to by the nearest referring target row at or after (forward) or at or
    // before the row; -1 none.
    int32_t GetReferencedIndexNearRow(int32_t row, bool forward);
    // Drops the target rows after the row (all of them for -1); -2 or the last row drops nothing.
    uint32_t TruncateAlignedRows(int32_t row);
    bool HasAlignedCache();
    bool HasSeparateTargetCache() const { return mSeparateTargetCache; }
    int32_t GetLastWrittenRow() const { return mLastWrittenRow; }
    void SetLastWrittenRow(int32_t row) { mLastWrittenRow = row; }
    bool IsTimeAligned() const { return mTimeAligned; }
    void SetTimeAligned(bool aligned) { mTimeAligned = aligned; }
    int32_t GetInterpolationCursor() const { return mInterpolationCursor; }
    void SetInterpolationCursor(int32_t row) { mInterpolationCursor = row; }

    // Read window: up to ReadWindowRows values and independent values from ReadWindowLead rows before
    // the row asked for, read from upstream in one block each, so that the alignment's walk and the
    // interpolation's look back read memory. Without the window the reads go upstream one by one.
    void ClearReadBuffers();
    uint32_t LoadReadWindow(uint32_t row);
    // The alignment reads each row through these: a row inside the window is read here.
    uint32_t GetWindowedData(uint32_t row, ZDataValue& out)
    {
        if (!mUseReadWindow || !IsReadableInWindow(row))
            return ReadWindowedData(row, out);
        out = mWindowValues.at(int(row - uint32_t(mWindowStart)));
        return ZData::NoError;
    }
    uint32_t GetWindowedIndependentData(uint32_t row, ZDataValue& out)
    {
        if (!mUseReadWindow || !IsReadableInWindow(row))
            return ReadWindowedIndependentData(row, out);
        out = mWindowIndependentValues.at(int(row - uint32_t(mWindowStart)));
        return ZData::NoError;
    }
    // The value and row whose independent value equals the key within 1e-9; ValueNotFound when none.
    uint32_t GetWindowedDataAtIndependentValue(const ZDataValue& key, uint32_t& row, ZDataValue& out)
    {
        uint32_t answer = ZData::NoError;
        if (AnswerAtWindowCursor(key, row, out, answer))
            return answer;
        return SearchWindowedDataAtIndependentValue(key, row, out);
    }
    // The row of the window's cursor when the key lies between the time before it and its own (the
    // key the cursor answered as not found); NoIndex otherwise. Every row of the window before it lies
    // below the key.
    uint32_t GetWindowRowAfter(const ZDataValue& key) const
    {
        const int cursor = mWindowCursor;
        if (!mUseReadWindow || !mWindowOrdered || !key.IsUsable() || cursor <= 0
            || cursor >= mWindowIndependentValues.size() || cursor >= mWindowValues.size())
            return ZData::NoIndex;
        const ZDataValue* times = mWindowIndependentValues.constData();
        const double number = key.GetValue();
        if (CompareWithTolerance(times[cursor - 1].GetValue(), number, ZDataValue::Tolerance) >= 0
            || CompareWithTolerance(times[cursor].GetValue(), number, ZDataValue::Tolerance) <= 0)
            return ZData::NoIndex;
        return uint32_t(cursor) + uint32_t(mWindowStart);
    }
    // The read window's times from the row on, count cut to those it holds; null without the row.
    // Nothing is read; the times stay until the window moves.
    const ZDataValue* GetWindowedIndependentRun(uint32_t first, int& count) const;
    // The alignment's rows from first on at the times, as long as the read window alone answers them,
    // written as the row-by-row lookups and interpolations (InterpolateInputAtIndependentValue) write
    // them: the window's row at the time, or a gap (interleaved) or the value interpolated between the
    // rows around it; a row written before is not written again. Every time must lie at or before the
    // input's last. Stops before the first time that needs more (a read beyond the window, an
    // extrapolation, a full write cache) and answers the times done.
    int AlignTimesInWindow(const ZDataValue* times, uint32_t first, int count, bool interleaved);
    // The first row of the read window; -1 without one.
    int32_t GetWindowStart() const { return mWindowStart; }
    uint32_t GetFirstIndependentData(ZDataValue& out);
    uint32_t GetLastIndependentData(ZDataValue& out);
    bool IsUsingReadWindow() const { return mUseReadWindow; }
    // Whether every value of the rows is unset.
    uint32_t IsInputRangeEmpty(uint32_t first, uint32_t count, bool& empty);
    // The data set's common sample period, 0 without one or while suspended.
    double GetSamplePeriod();
    // The data set's common value step in the unit shown, 0 without one, while suspended or when an
    // adapter of the chain changes values in other ways than units.
    double GetValueSpacing();
    bool HasEvenlySpacedValues();

    // Number format of the column: follows the source while the default flag is set. The format of a
    // side is its error input's (made when missing); any other side answers the input's own.
    ZNumberFormatter GetNumberFormatter(int side = OwnFormatSide);
    void SetNumberFormatter(const ZNumberFormatter& formatter, bool isDefault);
    void RefreshNumberFormatter();
    bool IsUsingDefaultNumberFormat() const { return mUsingDefaultNumberFormat; }
    // The format for both error inputs, once both exist.
    void SetErrorInputsNumberFormatter(const ZNumberFormatter& formatter);

    // Error options of the column (side 0 the maximum, 1 the minimum): follow the source while
    // mUsingGlobalDefaultAccuracy is set; changes are reported to the owner.
    bool IsUsingGlobalDefaultAccuracy() const { return mUsingGlobalDefaultAccuracy; }
    void SetUsingGlobalDefaultAccuracy(bool use) { mUsingGlobalDefaultAccuracy = use; }
    int32_t GetAccuracyType() const { return mAccuracyType; }
    void SetAccuracyType(int32_t type);
    // The source's accuracy type, or the input's own without a source.
    int32_t GetSourceAccuracyType() const;
    // The accuracy of a side for the current type; for type 0 with a source, the source's default
    // accuracy in its display unit.
    double GetAccuracy(int side) const;
    void SetAccuracy(int side, double value);
    // The source's accuracy of a type and side in its display unit; 0 without a source.
    double GetSourceAccuracy(int32_t type, int side) const;
    ZDataToken GetErrorSource(int side) const;
    ZDataToken GetSourceErrorSource(int side) const;
    // Connects the side's error input to the error data that the token names.
    void SetErrorSource(const ZDataToken& token, int side);
    void ReapplyErrorSources();
    // Copy the source's settings; the reload reports, the load does not.
    void ReloadErrorOptions();
    void LoadErrorOptionsFromSource();
    ZDataInput* EnsureErrorInput(int side);
    ZDataInput* GetErrorInput(int side);
    // The size of the error bar of a side at a row.
    double GetErrorAtIndex(uint32_t row, int side);
    bool IsErrorBarsVisible() const { return mErrorBarsVisible; }
    void SetErrorBarsVisible(bool visible);

    // Statistics of the column, computed on a worker thread and reported to the owner. Nothing starts
    // while the input is suspended.
    // The selector says whether values of preview rows count.
    void EnsureStatistics(int32_t selector);
    void SetStatisticsSettings(ZData::IDataBundle* bundle);
    void StartStatistics(ZData::IDataBundle* bundle);
    // The statistics count row by row with the partner column's; null ends the pairing.
    void PairStatistics(ZDataInput* partner, ZData::IDataBundle* bundle);
    void UpdateStatistics();
    void RenameStatistics();
    void ResetStatistics();
    // Non-zero stops the calculations of the statistics, zero allows them again.
    void SetStatisticsOption(int32_t value);
    void RecalculateStatistics();
    void GetStatistics(ZStatisticsRecord& summary);
    void StopStatistics();
    void DropStatistics();
    bool HasStatistics() const { return mStats != nullptr; }

    // Marks that the owner keeps on the input.
    uint32_t GetTemporaryAdapterType() const { return mTemporaryAdapterType; }
    void SetTemporaryAdapterType(uint32_t type) { mTemporaryAdapterType = type; }
    bool GetOwnerMark() const { return mOwnerMark; }
    void SetOwnerMark(bool mark) { mOwnerMark = mark; }
    bool GetRestartMark() const { return mRestartMark; }
    void SetRestartMark(bool mark) { mRestartMark = mark; }
    QUuid GetSelectionSetID() const { return mSelectionSetID; }
    void SetSelectionSetID(const QUuid& id) { mSelectionSetID = id; }

private:
    // What a connection step changed, for the closing notices of SetDataConnection.
    struct ConnectionChange
    {
        bool mSourceChanged = false;
        bool mDataChanged = false;
    };

    void ConnectMeasurementSource(
        ZData::IDataSource* source, const QUuid& dataSetId, bool keepAdapters, ConnectionChange& change);
    void ConnectSingleValueSource(ZData::IDataSource* source, ConnectionChange& change);
    // Lowers the current source's use count and lets go of it and its data set.
    void LetGoOfSource(bool keepAdapters, ConnectionChange& change);
    void TellIndependentSources(const ZDataToken& oldToken, const ConnectionChange& change);
    void SubscribeSource(bool measurementEvents);
    void UnsubscribeSource();
    void SetSourceLocked(ZData::IDataSource* source, ZData::IDataMeasurement* measurement);
    // Whether reads of the bound data set may go through the read window.
    bool AllowsReadWindow() const;
    // The data set's common value step in the unit shown; false when there is none to give.
    bool CommonValueStep(double& step);
    int32_t GetSourceType() const;
    bool IsEditRefusedBySource() const;

    // How a text read goes by the source's value kind: refused (its code), forwarded as the source's
    // texts, or read as values and formatted.
    uint32_t TextReadRoute(bool& forward) const;
    // The aligned cache's last row; the caller holds the read lock.
    uint32_t LastAlignedValue(ZDataValue& out);

    // Edit guards: their code, or NoError to go on.
    uint32_t EditGuard(uint32_t index);
    uint32_t RangeGuard(uint32_t first, uint32_t last);
    uint32_t ConnectionGuard();
    uint32_t CheckEditedText(const QVariant& value) const;
    static uint32_t CheckEditedValue(const ZDataValue& value);

    void OnSourceTypeChanging(ZData::IDataSource& sender, ZData::ZDataSourceTypeChangingArgs& args);
    void OnSourceUnitChanged(ZData::IDataSource& sender, ZData::ZUnitChangedEventArgs& args);
    void OnSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void OnSourceNumberFormatterChanged(
        ZData::IDataSource& sender, ZData::ZNumberFormatterChangedEventArgs& args);
    void OnSourceErrorChanged(ZData::IDataSource& sender, ZData::ZErrorChangedEventArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& sender, ZData::ZDataSetAddedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataMeasurement& sender, ZData::ZDataSetDeletedEventArgs& args);
    void OnSingletonValueChanged(
        ZData::IDataMeasurement& sender, ZData::ZDataSetSingletonValueChangedEventArgs& args);
    void OnIndependentVariableTypeChanged(
        ZData::IDataMeasurement& sender, ZData::ZIndependentVariableTypeChangedEventArgs& args);

    // Aligned caches: a reference cache over the upstream reader holding at least the rows.
    std::unique_ptr<ZReferenceCache> MakeReferenceCache(uint32_t rows);
    void PointCachesAtUpstream();
    void DeleteAlignedCaches();
    // Appends the write cache to the target cache; the caller holds the write lock.
    uint32_t FlushPendingRows();
    // Whether the row lies inside the read window.
    bool IsInReadWindow(uint32_t row) const
    {
        return mWindowStart >= 0 && row >= uint32_t(mWindowStart)
            && row - uint32_t(mWindowStart) < uint32_t(mWindowValues.size());
    }
    // The alignment's walk: when the time before the window's cursor is below the key (so the key
    // lies in the window) and the cursor's own time is the key or past it, the answer is the cursor's
    // row or ValueNotFound, and true; false when a search must tell.
    bool AnswerAtWindowCursor(const ZDataValue& key, uint32_t& row, ZDataValue& out, uint32_t& answer)
    {
        const int cursor = mWindowCursor;
        if (!mUseReadWindow || !mWindowOrdered || !key.IsUsable() || cursor <= 0
            || cursor >= mWindowIndependentValues.size() || cursor >= mWindowValues.size())
            return false;
        const ZDataValue* times = mWindowIndependentValues.constData();
        const double number = key.GetValue();
        if (CompareWithTolerance(times[cursor - 1].GetValue(), number, ZDataValue::Tolerance) >= 0)
            return false;
        const int order = CompareWithTolerance(times[cursor].GetValue(), number, ZDataValue::Tolerance);
        if (order < 0)
            return false;
        if (order > 0) {
            answer = ZData::ValueNotFound;
            return true;
        }
        mWindowCursor = cursor + 1;
        out = mWindowValues.at(cursor);
        row = uint32_t(cursor) + uint32_t(mWindowStart);
        answer = ZData::NoError;
        return true;
    }
    uint32_t SearchWindowedDataAtIndependentValue(const ZDataValue& key, uint32_t& row, ZDataValue& out);

    uint32_t FlushAndAppendCachedValue(const ZDataValue& value);
    bool HasWriteCacheRoom() const { return mWriteCacheCount < mWriteCacheCapacity; }
    // Room for this many rows in the write cache (at most WriteCacheRows), the rows in it kept.
    void ReserveWriteCache(int rows);
    // Whether the row lies inside the window's values and its times.
    bool IsReadableInWindow(uint32_t row) const
    {
        return IsInReadWindow(row)
            && row - uint32_t(mWindowStart) < uint32_t(mWindowIndependentValues.size());
    }
    // Whether a time lies before the window's first time or after its last; the window holds a time.
    bool IsOutsideReadWindow(const ZDataValue& key) const;
    // The reads of GetWindowedData and GetWindowedIndependentData for a row outside the window.
    uint32_t ReadWindowedData(uint32_t row, ZDataValue& out);
    uint32_t ReadWindowedIndependentData(uint32_t row, ZDataValue& out);
    template <typename Read>
    uint32_t ReadWindowed(uint32_t row, ZDataValue& out, const QVector<ZDataValue>& window, Read direct);
    uint32_t ReadKeptIndependentValue(uint32_t row, ZDataValue& kept, ZDataValue& out);

    // Error options.
    void ReportErrorOptions(bool accuracyChanged, int side, double value, int32_t accuracyType);
    ZDataInput* ErrorInputOf(int side) const;
    // The source's accuracies of every type and its error data of the side.
    void CopySourceAccuracies(int side);
    // A difference (an accuracy, a step) in the source's base unit, in its display unit.
    double SourceDifferenceShown(double difference) const;
    void CreateStatistics();

protected:
    // The file layer of a new reference cache; null for the cache's own. Tests put a file in place
    // that refuses to grow.
    virtual std::unique_ptr<IMappedFile> CreateCacheFile();

private:
    IInputOwner* mOwner;
    int mInputIndex = -1;
    ZNumberFormatter mNumberFormatter;
    bool mUsingDefaultNumberFormat = true;
    std::unique_ptr<ZDataStats> mStats;
    ZData::IDataSource* mSource = nullptr;
    ZData::IDataMeasurement* mMeasurement = nullptr;
    ZData::IDataInfo* mDataSet = nullptr;
    int32_t mInterpolationCursor = -1;
    bool mDataReady = true;
    bool mSuspended = false;
    std::unique_ptr<ZDataInput> mMinErrorInput;
    std::unique_ptr<ZDataInput> mMaxErrorInput;
    bool mUsingGlobalDefaultAccuracy = true;
    uint32_t mTemporaryAdapterType = 0;
    std::unique_ptr<ZReferenceCache> mAlignedCache;
    // The aligned cache, or the separate target cache that mSeparateCache owns.
    ZReferenceCache* mTargetCache = nullptr;
    std::unique_ptr<ZReferenceCache> mSeparateCache;
    bool mSeparateTargetCache = false;
    int32_t mLastWrittenRow = -1;
    bool mTimeAligned = false;
    bool mUseReadWindow = false;
    QVector<ZDataValue> mWindowValues;
    QVector<ZDataValue> mWindowIndependentValues;
    // The room of the window before, for the next one.
    QVector<ZDataValue> mSpareWindowValues;
    QVector<ZDataValue> mSpareWindowTimes;
    ZDataValue mFirstIndependentValue;
    ZDataValue mLastIndependentValue;
    int32_t mWindowStart = -1;
    // Where the window's next search looks first: past the last key found, as the alignment asks for
    // ever later times. Only over usable, finite, non-decreasing times, where the first row not below
    // a key is the same wherever the search starts.
    int mWindowCursor = 0;
    bool mWindowOrdered = false;
    // Made at the first append and grown as rows come, up to WriteCacheRows; the first
    // mWriteCacheCount are written.
    std::unique_ptr<ZDataValue[]> mWriteCache;
    int mWriteCacheCapacity = 0;
    int mWriteCacheCount = 0;
    bool mFlushErrorLogged = false;
    int32_t mTrackingMode = TrackLatest;
    bool mNoDataChosen = false;
    ZRecursiveReadWriteLock mLock;
    double mMinAccuracy[3] = { 0.0, 0.0, 0.0 };
    double mMaxAccuracy[3] = { 0.0, 0.0, 0.0 };
    ZDataToken mMinErrorSource;
    ZDataToken mMaxErrorSource;
    int32_t mAccuracyType = 0;
    bool mErrorBarsVisible = false;
    bool mOwnerMark = false;
    QUuid mPendingDataSetID;
    bool mRestartMark = false;
    QUuid mSelectionSetID;
};
