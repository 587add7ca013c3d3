#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QUuid>

#include <cstdint>

class IInputOwner;
class ZDataSymbol;

namespace ZData {
class IDataMeasurement;
class IDataSource;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetSingletonValueChangedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceTypeChangingArgs;
class ZErrorChangedEventArgs;
class ZIndependentVariableTypeChangedEventArgs;
class ZNumberFormatterChangedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// One column of a data bundle: the downstream end of an adapter chain whose source end reads one data
// set of one measurement (a data-set adapter) or the value of a single-value source. It connects to a
// source and data set by id, follows the source's and measurement's events and hands them to its owner,
// answers the bundle's reads through the chain, guards and passes on the display's edits, and keeps the
// column's number format and error defaults, which follow the source until the display sets its own.
// Threading: the main thread owns the input and its chain; a reader on another thread holds mLock's
// read side for a whole block read, chain walk included, and every chain or connection change takes
// its write side.
class ZDataInput : public ZDataAdapter
{
public:
    static constexpr uint32_t InputRank = 2147483647u;
    // Data-set tracking modes that the owner applies: follow the latest run, or keep the chosen one.
    static constexpr int32_t TrackLatest = 3;
    static constexpr int32_t TrackNone = 0;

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
    uint32_t RecoverExclusion(const QUuid& id) override;
    // Exclude from analysis, or include again, the rows first to last in an edit transaction.
    uint32_t ExludeData(QUuid& id, uint32_t first, uint32_t last);
    uint32_t IncludeData(QUuid& id, uint32_t first, uint32_t last);

    ZDataAdapter* Clone() override { return nullptr; }
    int32_t GetAdapterType() override { return TypeDataInput; }
    void GetAdapterToken(ZAdapterToken& token) override;
    bool IsOwnedByChain() override { return false; }
    int GetParameterCount() override { return 0; }
    bool PreservesUnits() override { return true; }
    // Nothing lies downstream of an input, and it never leaves its bundle.
    void AddDownstreamAdapter(ZDataAdapter*) override { }
    void RemoveFromChain() override { }
    void OnDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args) override;
    void OnFrameStarted(ZData::IDataRead& sender) override;
    void OnFrameCompleted(ZData::IDataRead& sender) override;
    ZRecursiveReadWriteLock* GetChainLock() override { return &mLock; }

    // Connection. A video or audio source is refused; a null source disconnects. A null data-set id
    // binds no data set; an id whose data set does not exist yet stays pending until a later call binds
    // it. With keepAdapters the adapters between the data set and the input stay in the chain.
    void SetDataConnection(ZData::IDataSource* source, const QUuid& dataSetId, bool keepAdapters);
    void ReleaseDataSet();
    void ReleaseDataSource(bool keepAdapters);
    // A suspended input keeps its source and data set but reads nothing.
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return mSuspended; }
    bool IsConnected();
    bool IsDataReady() const { return mDataReady; }

    IInputOwner* GetOwner() const { return mOwner; }
    int GetInputIndex() const { return mInputIndex; }
    void SetInputIndex(int index) { mInputIndex = index; }
    int32_t GetTrackingMode() const { return mTrackingMode; }
    void SetTrackingMode(int32_t mode) { mTrackingMode = mode; }
    ZData::IDataSource* GetDataSource() const { return mSource; }
    // The source when it is a measurement, else null.
    ZData::IDataSource* GetMeasurementSource() const;
    ZData::IDataMeasurement* GetMeasurement() const { return mMeasurement; }
    QUuid GetDataSetID() const;
    QUuid GetPendingDataSetID() const { return mPendingDataSetID; }
    // The measurement's latest data set of its data group; null without a measurement.
    QUuid GetLatestDataSetID() const;
    // The source, its data set, the input's unit and the source type; the null token without a source.
    ZDataToken GetDataToken();
    // The unit shown: the chain's unit converter's target unit, else the source's display unit, else -1.
    int32_t GetUnit();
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

    // Number format of the column: follows the source while the default flag is set.
    ZNumberFormatter GetNumberFormatter();
    void SetNumberFormatter(const ZNumberFormatter& formatter, bool isDefault);
    void RefreshNumberFormatter();
    bool IsUsingDefaultNumberFormat() const { return mUsingDefaultNumberFormat; }

    // Error options of the column: follow the source while mUsingGlobalDefaultAccuracy is set.
    void ReloadErrorOptions();
    bool IsUsingGlobalDefaultAccuracy() const { return mUsingGlobalDefaultAccuracy; }
    void SetUsingGlobalDefaultAccuracy(bool use) { mUsingGlobalDefaultAccuracy = use; }
    int32_t GetAccuracyType() const { return mAccuracyType; }
    bool IsErrorBarsVisible() const { return mErrorBarsVisible; }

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
    void RemoveAdapter(ZDataAdapter* adapter);
    int32_t GetSourceType() const;
    bool IsEditRefusedBySource() const;

    // How a text read goes by the source's value kind: refused (its code), forwarded as the source's
    // texts, or read as values and formatted.
    uint32_t TextReadRoute(bool& forward) const;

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

    IInputOwner* mOwner;
    int mInputIndex = -1;
    ZNumberFormatter mNumberFormatter;
    bool mUsingDefaultNumberFormat = true;
    ZData::IDataSource* mSource = nullptr;
    ZData::IDataMeasurement* mMeasurement = nullptr;
    ZData::IDataInfo* mDataSet = nullptr;
    bool mDataReady = true;
    bool mSuspended = false;
    bool mUsingGlobalDefaultAccuracy = true;
    uint32_t mTemporaryAdapterType = 0;
    int32_t mTrackingMode = TrackLatest;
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
