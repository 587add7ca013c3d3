#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDescriptionTree.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IBundleDetail.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/IRecoverableDataListenerOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZPendingChange.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/CollectionState.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class IDataSourceServices;
class QDomDocument;
class QDomElement;
class QXmlStreamWriter;
class ZAdapterSetting;
class ZDataAdapter;
class ZDataRepository;
class ZDataSymbol;
class ZInterpolationController;
class ZTimer;
class ZTimerElapsedEventArgs;
class ZUnitConverterAdapter;
class ZUnitConversion;
class ZUpdateAlignedDataAttributeTaskArgs;
class ZDataToken;
class ZDataValue;
class ZNumberFormatter;
class ZPhysicalQuantity;
class ZSelectionScope;
class ZSelectionSet;
class ZStatisticsRecord;

namespace ZData {
class DataCollectionEventArgs;
class ManualSamplingTargetsChangedEventArgs;
class ICommonCalculationSource;
class IDataBundle;
class IDataMeasurement;
class IDataRead;
class IRepository;
class ISensorMeasurement;
class ISingleValueDataSource;
class IDataBundleOwner;
class IDataInfo;
class IDataSource;
class ZBundleDataChangedEventArgs;
class ZInputDataSetChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputDataSourceChangedEventArgs;
class ZInputDataSourceDeletedEventArgs;
class ZInputDataSourceReplacedEventArgs;
class ZInputDataSourceTypeChangingEventArgs;
class ZInputAdapterChangedEventArgs;
class ZInputUnitChangedEventArgs;
class ZInterpolatedValuesResultArgs;
class ZProgressEventArgs;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
} // namespace ZData

// The implementation base of every data bundle kind. It owns the bundle's inputs in index order (each
// input's index is kept in the input), connects them to their sources and data sets, keeps the
// settings every input shares and tells the kind, through the raise operations, which events of its
// face to raise. Each kind derives from it and from its face of ZData::IDataBundle, fills the open
// operations and raises BundleDeleted from its destructor. The repository makes every bundle, hands
// it to its owner and destroys it through this base.
// Threading: main thread only; the inputs guard their own caches for the readers their lock admits.
class ZDataBundle : public IInputOwner,
                    public IRecoverableDataListenerOwner,
                    public IBundleDetail,
                    public ZEventHandlerHost
{
public:
    // Kind codes of GetBundleKind.
    enum Kind : int32_t {
        OneColumnKind = 0,
        TwoColumnKind = 1,
        ColumnsKind = 2,
        FFTKind = 3,
        CurveFitKind = 4,
        HistogramKind = 5
    };
    // Alignment modes; the time modes are 2 and 3.
    enum AlignmentMode : int32_t {
        AlignmentUndefined = 0,
        AlignmentIndex = 1,
        AlignmentTimeInterleaved = 2,
        AlignmentTimeInterpolated = 3
    };
    // Row limit mode 1 limits the rows to those every input has.
    static constexpr int32_t RowsEveryInputHas = 1;
    // Tracking modes handed to the inputs: follow the latest data set, or stay on their own.
    static constexpr int32_t TrackingLatest = 3;
    static constexpr int32_t TrackingLocked = 0;
    // Source id of a token that keeps the input's current source (SetInputToken).
    static const QUuid KeepSourceId;
    // Data-set id of a token that chooses no run (a run button's "No Data"): the input keeps its
    // source, shows no data and takes no new run, on a page switch either, until a run is chosen.
    static const QUuid NoDataSetId;

    // A new id; the collection state is copied from the repository registered with the data model,
    // which becomes the bundle's repository.
    explicit ZDataBundle(ZData::IDataBundleOwner* owner);
    ZDataBundle(const ZDataBundle&) = delete;
    ZDataBundle& operator=(const ZDataBundle&) = delete;
    ~ZDataBundle() override;

    // Every input reading the old source reads the replacement when that keeps its data group, unless
    // the bundle has no owner or the owner refuses; the value goes unchanged to the replacement
    // notices, and the data set is chosen under the generic token mode.
    virtual void ReplaceInputDataSource(const QUuid& oldSourceId, const QUuid& newSourceId, int32_t value);

    ZData::IDataBundleOwner* GetOwner() const { return mOwner; }
    void ClearOwner() { mOwner = nullptr; }
    // Set while the repository removes every source, so that the bundle no longer follows them.
    void SetGoing() { mGoing = true; }
    bool IsGoing() const { return mGoing; }
    // Null once the repository has let the bundle go.
    IDataSourceServices* GetRepository() const { return mRepository; }
    void ClearRepository()
    {
        mRepository = nullptr;
        mDataRepository = nullptr;
    }

    // IBundleDetail
    QUuid GetBundleId() const override { return mBundleId; }
    int GetInputCount() const override { return int(mInputs.size()); }
    ZDataInput* GetInputAt(int index) const override;
    double GetSamplePeriod() override;
    double GetFrameTime(int first, int last) override;
    void SetBurstMode(int mode) override;
    int GetBurstMode() override { return mBurstMode; }

    // IInputOwner
    void OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args) override;
    void OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args) override;
    void OnInputUnitChanged(ZDataInput& input, ZData::ZUnitChangedEventArgs& args) override;
    void OnInputDataSourceDeleted(ZDataInput& input, ZData::ZDataSourceDeletedEventArgs& args) override;
    void OnInputDataSourceTypeChanging(ZDataInput& input, ZData::ZDataSourceTypeChangingArgs& args) override;
    void OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args) override;
    void OnInputSegmentStarted(ZDataInput& input) override;
    void OnInputSegmentFinished(ZDataInput& input) override;
    void OnInputDataTypeChanged(ZDataInput& input, ZData::ZDataTypeChangedEventArgs& args) override;
    void OnInputStatisticsChanged(ZDataInput& input, ZData::ZDataStatsEventArgs& args) override;
    void OnInputNumberFormatterChanged(
        ZDataInput& input, ZData::ZInputNumberFormatterChangedEventArgs& args) override;
    void OnInputSingletonValueChanged(
        ZDataInput& input, ZData::ZDataSetSingletonValueChangedEventArgs& args) override;
    void OnInputIndependentVariableTypeChanged(
        ZDataInput& input, ZData::ZIndependentVariableTypeChangedEventArgs& args) override;
    void OnInputErrorOptionsChanged(ZDataInput& input, ZData::ZErrorOptionsChangedEventArgs& args) override;
    void GetIndependentSources(QList<ZData::IIndependentMeasurement*>& sources) override;
    bool IsAlignmentComplete() override { return mAlignmentComplete; }
    QUuid ResolveInputDataSetId(int inputIndex, int side, const ZDataToken& token) override;

    // IRecoverableDataListenerOwner: the input's saved state goes back into it, or the deletion is
    // reported again as final; each call ends by deleting the listener.
    void RestoreInputDataSet(
        ZRecoverableDataListener& listener, ZData::ZDataSetUndeletedEventArgs& args) override;
    void OnWatchedDataSetDeleted(
        ZRecoverableDataListener& listener, ZData::ZDataSetDeletedEventArgs& args) override;
    void RestoreInputDataSource(
        ZRecoverableDataListener& listener, ZData::ZDataSourceUndeletedEventArgs& args) override;
    void OnWatchedDataSourceDeleted(
        ZRecoverableDataListener& listener, ZData::ZDataSourceDeletedEventArgs& args) override;
    void OnWatchedDataSourceTypeChanged(
        ZRecoverableDataListener& listener, ZData::ZDataSourceTypeChangingArgs& args) override;
    void OnWatchedUnitChanged(
        ZRecoverableDataListener& listener, ZData::ZUnitChangedEventArgs& args) override;
    void RemoveListener(ZRecoverableDataListener& listener) override;
    int GetRecoverableListenerCount() const { return mRecoverableListeners.size(); }

    // Settings shared by the inputs.
    virtual bool IsEmpty() { return mInputs.isEmpty(); }
    virtual int GetAlignmentMode() { return mAlignmentMode; }
    // A new mode realigns when some input is connected.
    virtual void SetAlignmentMode(int32_t mode);
    // Takes effect at the next alignment pass.
    virtual int32_t GetRowLimitMode() const { return mRowLimitMode; }
    virtual void SetRowLimitMode(int32_t mode) { mRowLimitMode = mode; }
    // A bundle made for its runs' first rows only (an export's preview): its own time sources, made
    // from then on, fill from at most this many rows of each column they follow.
    void LimitOwnSourceRows(uint32_t rows) { mOwnSourceRowLimit = rows; }
    // Its own time sources, made from then on, ask the watch between the blocks of their fills.
    void WatchOwnSourceFills(std::function<bool()> watch) { mOwnSourceFillWatch = std::move(watch); }
    // The aligned rows; in burst mode 1 the rows of the first input.
    virtual uint32_t GetRowCount();
    // Each input's row count capped at the limit: the largest and the sum. False in index mode.
    bool GetRowCounts(uint32_t limit, uint32_t& largest, int& sum);
    // How an input picks a data set when its token names none: bit flags 1, 2 and 4.
    virtual int GetGenericTokenMode() { return mGenericTokenMode; }
    virtual void SetGenericTokenMode(int32_t mode) { mGenericTokenMode = mode; }
    // Locked inputs stay on their data sets (tracking mode 0); unlocked ones follow the latest (3).
    // Answers the number of inputs.
    virtual int SetAllInputLocked(bool locked);
    virtual bool IsAllInputTrackingLatest() { return mAllInputTrackingMode == TrackingLatest; }
    virtual void SetAllInputTrackingMode(int32_t mode);
    virtual int GetAllInputTrackingMode() { return mAllInputTrackingMode; }
    virtual void SetFollowAddedDataSets(bool follow) { mFollowAddedDataSets = follow; }
    virtual bool GetFollowAddedDataSets() const { return mFollowAddedDataSets; }
    // Aligns up to rowCount rows at once, in blocks; with progress, from 10,000 rows on, Progress
    // events frame at most 100 steps. A handler's ProgressCancelException ends the workspace's
    // progress display and is thrown on; nothing else throws.
    virtual void CompleteAlignment(uint32_t rowCount, bool withProgress);
    // The inputs read as a replay while it is set.
    virtual void SetForceReplayAccess(bool force);
    // Kept for the owner; no bundle operation reads it.
    virtual void SetOwnerFlag(bool flag) { mOwnerFlag = flag; }
    virtual bool GetOwnerFlag() const { return mOwnerFlag; }
    virtual bool IsRaisingFlaggedChange() const { return mRaisingFlaggedChange; }
    virtual bool WereInputsReconfigured() const { return mInputsReconfigured; }
    // Detaches every input from its data (each keeps the id of its data set) or attaches it again.
    virtual void SetSuspended(bool suspended);
    virtual bool IsSuspended() const { return mSuspended; }

    // Inputs.
    // Appends an input for the token and answers its index: unconnected for a token without source
    // id; -1, appending nothing, for a source id the repository does not know or a media source.
    virtual int AddInput(const ZDataToken& token);
    // The one path by which an input changes its source or data set. An independent source (time,
    // index) is replaced by the bundle's private one of the same kind; without useGivenId the data
    // set is chosen for the given id under the generic token mode.
    virtual void SetInputDataConnection(ZDataInput* input, ZData::IDataSource* source, const QUuid& dataSetId,
        bool useGivenId, bool raiseEvents, bool flag, int32_t value);
    // The public events of a reconnection: the input's source and data set against those it had.
    void RaiseConnectionEvents(
        ZDataInput& input, ZData::IDataSource* oldSource, ZData::IDataInfo* oldDataSet);
    // The token's source (KeepSourceId keeps the input's) and data set (NoDataSetId: none, by choice),
    // and its unit when it names one.
    virtual void SetInputToken(int index, const ZDataToken& token);
    virtual void DisconnectInput(int index);
    // Detaches the input and realigns with the deletion reported; out of range does nothing.
    virtual void RemoveInput(int index);
    // Renumbers the later inputs, disconnects the input (its listeners hear the removals while it
    // still has its index), then takes it out and deletes it; out of range does nothing.
    virtual void DetachInput(int index);
    // Every input and the time input go, the private sources told before and after.
    void RemoveAllInputs();
    // The first step of a kind's destruction: timers, tasks and workers stop, the row-edit records and
    // the selection scope go, the private sources go back to the repository. Once only.
    void Shutdown();
    bool IsShutDown() const { return mShutDown; }
    // The private sources go back to the repository, as in Shutdown: a bundle emptied on its way out
    // releases them first, else each one falls back on its master and copies every run of it.
    void ReleaseIndependentSources();
    // The adapter of that type in the input's chain; false (out reset, parameters 0.0) without one.
    bool GetInputAdapterDescription(int index, int type, ZAdapterSetting& out);
    // Answers arrive as InterpolatedValues; the controller is made on the first request and dropped on
    // the task tick after it went idle.
    void RequestInterpolation(int32_t mode, ZDataInput* yInput, ZDataInput* xInput, const ZDataValue& key);
    void CancelInputInterpolation();
    // Only when the current request names the input.
    void CancelInterpolationFor(ZDataInput& input);
    bool HasInterpolationController() const { return mInterpolationController != nullptr; }

    // Per-input reads and queries beside the face's: InputIndexInvalid, false, 0 or the input's own
    // token for a bad index, touching nothing.
    int GetInputLastValue(int index, ZDataValue& value);
    // The most rows of any input; valid only: the rows without placeholders. 0 without inputs.
    uint32_t GetLargestInputCount(bool validOnly);
    int IsInputRangeEmpty(int index, uint32_t first, uint32_t count, bool& empty);
    // The face's removal check: blocked unless the rows hold values (IsInputRangeEmpty's answer).
    int CheckValueRange(int index, int first, int count, bool& blocked);
    int ClearInputRows(int index, uint32_t first, uint32_t last);
    // The data set takes edits and no adapter of the chain changes the values shown.
    bool IsInputDirectlyEditable(int index);
    // The input's token, a private time source standing for the shared one.
    ZDataToken GetTokenOfInput(ZDataInput& input);
    ZDataToken GetInputTokenResolved(int index, bool resolveDeleted);
    // The clock-time shift of the input's chain; 0 without one.
    double GetInputTimeOffset(int index);
    // The first input showing the token's data set, else its source; the token takes that input's
    // unit. Null when none does.
    ZDataInput* FindInputByToken(ZDataToken& token);
    // The rows of an FFT (kind 2) or histogram (kind 1) result as a new run of the source's pair of
    // snapshot measurements, made on the first snapshot: x at the row numbers with the offset added,
    // y beside it, each converted back into the source's unit. 12 for another kind; 5, making nothing,
    // when the x input gives fewer values than the y input has; 10 when a measurement or run could not
    // be made; a read's or write's code otherwise. The run's data-set id goes out, null on failure.
    int CreateSnapshotRun(QUuid& dataSetId, int32_t kind, int32_t number, const QString& runNameFormat,
        ZData::IDataSource* source, double xOffset, ZDataInput* yInput, ZDataInput* xInput,
        const ZUnitConversion* yConversion, const ZUnitConversion* xConversion);

    // The bundle as a tree for diagnosis: its node, then per input the chain from the input up to the
    // data set, a calculated column's own bundle under its data set node.
    void DescribeBundle(IBundleDescriptionTree& tree, int parent, uint32_t level, int value);
    void DescribeBundleTree(IBundleDescriptionTree& tree, int value);
    // A root "BundleSet" with each bundle of the list under it, given the value at its position.
    static void DescribeBundleSet(
        IBundleDescriptionTree& tree, const QList<ZData::IDataBundle*>& bundles, const QList<int>& values);
    // The converter's source or target unit by name; a custom unit as the source's unit text in brackets.
    static QString DescribeUnitConversion(
        ZUnitConverterAdapter& converter, ZData::IDataSource* source, bool sourceSide);
    // The repository's source of that id, with the input's current data set.
    virtual void SetInputDataSource(int index, const QUuid& sourceId);
    // The input's source, with the data set chosen for the id under the generic token mode.
    virtual void SetInputDataSet(int index, const QUuid& dataSetId);
    virtual bool HasInputSource(int index) const;
    virtual bool IsInputConnected(int index);
    // Answers a data error code: InputIndexInvalid for a bad index.
    virtual int32_t SetInputUnit(int index, int32_t unit);
    // The display unit of the input's converter; 0, changing nothing, without converter.
    int32_t SetInputUnit(ZDataInput& input, int32_t unit);
    // InputIndexInvalid for a bad index, else SetInputUnit's answer.
    int32_t SetInputUnitAt(int index, int32_t unit);
    // -1 for a bad index.
    virtual int GetInputUnit(int index);
    // Once only: the inputs keep no statistics objects from then on.
    virtual void DropInputStatistics();
    // BeginInputUpdate and EndInputUpdate, like BeginUpdate and EndUpdate, do not nest: the end
    // clears the state whatever the number of begins. A quiet end realigns for no reason.
    virtual void BeginInputUpdate() { mInputUpdateInProgress = true; }
    virtual void EndInputUpdate(bool quiet);
    // The bundle's private independent source of the kind (ZData::IIndependentMeasurement kinds),
    // made by the repository on first use; null when the repository cannot make one.
    virtual ZData::IIndependentMeasurement* GetIndependentSource(int32_t kind);
    ZDataInput* GetTimeInput() const { return mTimeInput; }
    // Whether a notice that a data set of the group was added to an input's measurement is taken,
    // under SetTrackNewDataSets and SetTrackOnlyTaggedDataSets.
    bool TakesAddedDataSet(int32_t dataGroup, bool inputConnected) const;
    // Each input with a measurement and no data set takes the measurement's newest run as a notice
    // of the run being added would give it.
    void TakeNewestDataSetsOfEmptyInputs();
    // Hands a private independent source back to the repository, which deletes it later; the bundle
    // forgets it (and its time input) at once, so it goes back once only.
    void ReleaseIndependentSource(ZData::IIndependentMeasurement* source);
    // Between them the bundle does not align; the end realigns when some input is connected.
    void BeginUpdate() { mUpdateLocked = true; }
    void EndUpdate();
    bool IsAnyInputConnected() const;

    // The operations of the bundle face, answered on the bundle's own inputs; ZDataBundleRaising hands
    // the face's calls to them and a kind overrides those it answers itself. A bad input number
    // answers as the face says and changes nothing.
    // Writes and reads the bundle's keys and one element per input; Load keeps the quiet events
    // quiet and then realigns (not while detached). Inputs the file names but the bundle lacks are
    // skipped.
    virtual void Save(QDomElement& element);
    virtual void Load(QDomElement& element);
    virtual void Open() { mOpen = true; }
    virtual int GetInputSelectionCount(int input);
    virtual ZData::IDataInfo* GetInputDataInfo(int input);
    virtual bool CanOffsetInput(int input);
    virtual double GetInputOffset(int input);
    virtual int OffsetInput(int input, double delta);
    virtual QUuid GetEUID();
    virtual bool AreAllInputsValid();
    virtual int GetAlignmentCursorMode();
    virtual void SetAlignmentCursorMode(int mode);
    virtual bool HasInputMatching(const ZDataToken& token, int matchFlags);
    virtual int ResolveTokenUnit(const ZDataToken& token);
    virtual void SetTrackNewDataSets(bool track);
    virtual void SetAuxiliaryFlag(bool flag);
    virtual void SetTrackOnlyTaggedDataSets(bool only);
    virtual bool GetTrackNewDataSets();
    virtual bool GetAuxiliaryFlag();
    virtual bool IsLiveChange();
    virtual bool IsPreviewEndedChange();
    virtual void SetDataDisconnected(bool disconnected);
    virtual bool IsDataDisconnected();
    virtual void SetPreviewAdapterType(int rank);
    virtual int GetPreviewAdapterType();
    virtual void SetPreviewEnabled(bool enabled);
    virtual bool IsPreviewEnabled();
    virtual void SetPreviewWithTimeInput(bool keep);
    virtual bool GetPreviewWithTimeInput();
    virtual void SetSeparateSegments(bool separate);
    virtual bool GetSeparateSegments();
    virtual bool IsAnyInputCollecting();
    virtual bool IsAnyInputInReplay();
    virtual int GetInputValueAtIndex(int input, int index, QVariant& value);
    virtual int GetInputRawValueAtIndex(int input, int index, ZDataValue& value);
    virtual int GetInputValues(int input, int first, int count, QVector<QVariant>& values);
    virtual int GetInputRawValues(int input, int first, int count, QVector<ZDataValue>& values);
    virtual int GetInputRawValueWithFlag(int input, int index, ZDataValue& value, bool& flag);
    virtual int GetNumberOfRows();
    virtual int GetInputNumberOfValues(int input);
    virtual int GetInputRowForValue(int input, const ZDataValue& x, bool forward, ZDataValue& found,
        QVariant& display, int& row, bool& flag);
    virtual void BeginInputChanges();
    virtual void EndInputChanges(bool quiet);
    virtual int GetNumberOfInputs();
    virtual void ClearInput(int input);
    virtual int AddInputAdapter(int input, ZDataAdapter* adapter);
    virtual bool SetInputAdapter(int input, const ZAdapterSetting& setting);
    virtual bool GetInputAdapter(int input, int rank, ZAdapterSetting& setting);
    virtual bool IsInputEmpty(int input);
    virtual bool IsInputValid(int input);
    virtual void UnlockInput(int input);
    virtual void LockInput(int input);
    virtual bool IsInputTracking(int input);
    virtual void SetInputTrackingMode(int input, int mode);
    virtual int GetInputTrackingMode(int input);
    virtual bool IsInputSourceFlagged(int input);
    virtual bool HasInputDataSource(int input);
    virtual bool IsInputEditable(int input);
    virtual bool IsInputDataSetEditable(int input);
    virtual int GetInputDisplayRange(int input, ZDataValue& minimum, ZDataValue& maximum);
    virtual int GetInputDataRange(int input, ZDataValue& minimum, ZDataValue& maximum);
    virtual int GetInputStatisticsRange(int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending);
    virtual ZDataToken GetInputGenericToken(int input, bool resolve);
    virtual ZDataToken GetInputToken(int input);
    virtual ZDataToken GetInputSourceToken(int input);
    virtual ZDataToken GetInputDataSourceToken(int input);
    virtual QString GetInputUnitName(int input);
    virtual QString GetInputName(int input, int nameKind, int flags);
    virtual QString DecorateInputName(int input, const QString& text, int flags);
    virtual QString GetInputUnitText(int input, int flags);
    virtual bool GetInputSymbol(int input, ZDataSymbol& symbol);
    virtual int GetInputSmoothing(int input);
    virtual void SetInputNumberFormatter(int input, const ZNumberFormatter& formatter);
    virtual ZNumberFormatter GetInputNumberFormatter(int input);
    virtual ZNumberFormatter GetInputSourceNumberFormatter(int input);
    virtual void ResetInputNumberFormatter(int input);
    virtual bool IsInputUsingDefaultNumberFormat(int input);
    virtual ZStatisticsRecord GetInputStatistics(int input);
    virtual void ComputeInputStatistics(int input, QList<ZPhysicalQuantity>& results);
    virtual void RequestInputStatistics(int input);
    virtual void RestartInputStatistics(int input);
    virtual void DisableStatistics();
    virtual void SuspendInputStatistics(int input, bool suspend);
    virtual bool IsInputSingleValue(int input);
    virtual bool IsInputSeriesOrEmpty(int input);
    virtual int SetInputStartValue(int input, double value);
    virtual int ShiftInputStartValue(int input, double delta);
    virtual bool IsInputRawDataEditable(int input);
    virtual double GetInputStartValue(int input);
    virtual bool IsInputClockTime(int input);
    virtual ZDataValue GetInputTimeShift(int input);
    virtual int GetInputDataSourceType(int input);
    virtual ZData::ISensorMeasurement* GetInputSensorMeasurement(int input);
    virtual ZData::ICommonCalculationSource* GetInputCalculation(int input);
    virtual ZData::IDataMeasurement* GetInputUserEnteredData(int input);
    virtual ZData::IDataMeasurement* GetInputMeasurement(int input);
    virtual ZData::ISingleValueDataSource* GetInputSingleValueSource(int input);
    virtual ZData::IDataSource* GetInputDataSource(int input);
    virtual ZData::IDataRead* GetInputDataRead(int input);
    virtual void SaveInput(int input, QDomElement& element);
    virtual void LoadInput(int input, QDomElement& element);
    // LoadInput for an undo step: the displays hear of a source or data set that the saved state
    // changes, as they hear of the change itself.
    void RestoreInput(int input, QDomElement& element);
    // One input's settings as the attributes and children of the element ("BundleInput" or
    // "BundleInputSaveState"), and back; a null input or a bad index does nothing.
    void SaveInputState(ZDataInput* input, QDomElement& element);
    void LoadInputState(ZDataInput* input, QDomElement& element);
    void SaveInputStateAt(int index, QDomElement& element);
    void LoadInputStateAt(int index, QDomElement& element);
    virtual int ResetInputErrorToSource(int input);
    virtual double GetInputErrorAtIndex(int input, int index, int side);
    virtual double GetInputSourceErrorAtIndex(int input, int index, int side);
    virtual double GetInputErrorAmount(int input, int side);
    virtual void SetInputErrorAmount(int input, int side, double amount);
    virtual ZDataToken GetInputErrorDataSet(int input, int side);
    virtual void SetInputErrorDataSet(int input, int side, const ZDataToken& token);
    virtual ZDataToken GetInputSourceErrorDataSet(int input, int side);
    virtual int GetInputSourceAccuracyType(int input);
    virtual int GetInputAccuracyType(int input);
    virtual void SetInputAccuracyType(int input, int type);
    virtual void SetInputErrorBarsVisible(int input, bool visible);
    virtual bool IsInputErrorBarsVisible(int input);
    virtual int SetInputStatisticsOption(int input, int option);
    virtual ZNumberFormatter GetInputErrorNumberFormatter(int input, int side);
    virtual ZNumberFormatter GetInputErrorNumberFormatterDefault(int input);
    virtual void SetInputErrorNumberFormatter(int input, const ZNumberFormatter& formatter);
    virtual void SetInputUsingGlobalDefaultAccuracy(int input, bool use);
    virtual bool IsInputUsingGlobalDefaultAccuracy(int input);
    virtual bool GetRowBudget(int maxRows, int& largest, int& total);
    virtual void CompleteAlignment(int rows, bool withProgress);
    virtual int GetLastAlignedRow();
    // The described form: the tree of DescribeBundleTree, and of DescribeBundleSet, as XML.
    virtual void DescribeToXml(QXmlStreamWriter& writer, int flags);
    virtual void DescribeBundlesToXml(
        QXmlStreamWriter& writer, const QList<ZData::IDataBundle*>& bundles, const QList<int>& flags);
    // The face's selection operations: SetSelectionSetId and SetUseOwnSelectionSet name the bundle's
    // scope and its scoped-selections flag; the others answer through the bundle's selections below.
    virtual void SetSelectionSetId(const QUuid& setId);
    virtual bool SelectionExists(const ZSelection& selection);
    virtual ZSelection SelectAll(int input);
    virtual ZSelection SelectValueRange(int input, const ZDataValue& from, const ZDataValue& to);
    virtual ZSelection SelectIndexRange(int input, int first, int last);
    virtual void UpdateSelection(int input, const ZSelection& selection, int flags);
    virtual void DeleteSelection(const QUuid& selectionId);
    virtual bool HasSelection();
    virtual int GetInputSelectedRangeCount(int input);
    virtual QVector<QPair<int, int>> GetInputSelectedRanges(int input);
    virtual bool IsIndexSelected(int index, int input);
    virtual bool HasInputSelectedData(int input);
    virtual QUuid GetSelectionSetId();
    virtual int QuerySelection(const ZDataToken& token, const QUuid& selection, int first, int last);
    // The span of the index ranges the inputs' selection adapters mark by (of the input's own set, or
    // of every set of its token in the scope; a value range marks only through such ranges); every
    // row when an input has no adapter, whose values then keep whatever marks they bring.
    virtual void GetSelectableRowSpan(uint32_t& first, uint32_t& last);
    // The same stretches, kept input by input; false when an input has no adapter.
    virtual bool GetSelectionMarkStretches(QVector<std::pair<int, int>>& stretches);
    // Those stretches merged, while every input reads its rows as the bundle's (none is aligned).
    virtual bool GetSelectedRowStretches(QVector<std::pair<int, int>>& rows);
    virtual bool HasChangesUnderWay();
    // Counts up whenever the values the inputs read may have changed (anything but appended rows and
    // selection marks): what a selection worker learnt of the rows at one count holds while it stays.
    uint64_t GetValuesChangeCount() const { return mValuesChanges; }
    void NoteValuesChanged() { ++mValuesChanges; }
    virtual void SetUseOwnSelectionSet(bool own);
    virtual bool GetUseOwnSelectionSet();
    virtual int RefreshSelections();

    // Selections. The bundle belongs to at most one selection scope of the selection manager; each input
    // has its own selection set there, and a selection adapter in its chain while selections apply.
    // The scope's and the sets' events become attribute tasks and then the bundle's selection events.
    // Moves the bundle to another scope; the same id changes nothing.
    virtual void SetSelectionScope(const QUuid& scopeId);
    QUuid GetSelectionScopeId() const { return mSelectionScopeId; }
    // Scoped, the adapters and queries take every set of the scope for the input's token into account,
    // not only the input's own.
    void SetScopedSelections(bool scoped) { mScopedSelections = scoped; }
    bool GetScopedSelections() const { return mScopedSelections; }
    // The id of the input's own selection in the scope, made with its set on first use and followed
    // from then on; null out of range or without scope.
    QUuid GetInputSelectionSetId(int index);
    // The input's selection of everything, of the values or of the rows, applied and handed out with
    // this bundle as its owner; empty (owner set all the same) out of range or without scope.
    ZSelection GetInputSelection(int index);
    ZSelection GetInputSelectionForValues(int index, const ZDataValue& from, const ZDataValue& to);
    ZSelection GetInputSelectionForRows(int index, int first, int last);
    // A copy of the selection, owned by this bundle, applied to the input; the input's set is made first
    // when the manager does not know the selection. An empty selection or a bad index does nothing.
    virtual void SetInputSelection(int index, const ZSelection& selection);
    // Copies of the user selections of the input's set; empty without set or out of range.
    QList<ZSelection> GetInputSelections(int index);
    // An index range of the input's set holds the row.
    bool InputHasSelectionOfKind(int row, int index);
    // The input's set, or another set of its token in the scope, has an active selection.
    bool InputHasSelections(int index);
    // 1 when rows first to last lie inside one selected range: of the token's sets in the scope when
    // scoped, else of the set of the selection id; 0 otherwise.
    int CountSelections(const ZDataToken& token, const QUuid& selectionId, int first, int last);
    // Some input's set holds a user selection, or the scope has sets for some input's token.
    bool HasSelections();
    // Scoped only: every input's selection adapter made again; the number of inputs (0 unscoped).
    int RefreshInputSelections();
    // The input's selection set while its chain carries a selection adapter; null otherwise.
    ZSelectionSet* GetInputSelectionSet(ZDataInput& input);
    // The bundle goes: its scope no longer reaches it, and the deletions of its inputs' rows can no longer
    // bring their selections back.
    void ShutdownSelections();

    // Deleting, excluding and including rows of the inputs' data sets. Each group of edits is kept as one
    // block, newest last, and taken back as one step; the selection manager moves the index ranges of
    // the inputs' selections with every deleted range.
    // Rows of one input to delete; with map rows, bundle rows that the input's own rows stand behind.
    struct RowDeletion
    {
        int mInput = -1;
        int mFirst = -1;
        int mLast = -1;
        bool mMapRows = false;
    };
    // One edit of one data set: the input's token, the data set's transaction, for a deletion the
    // selection manager's records of the selections it moved (one for each input that shows the data
    // set), and the code of the last attempt to take it back.
    struct RowEditEntry
    {
        ZDataToken mToken;
        QUuid mTransactionId;
        QVector<QUuid> mSelectionRecordIds;
        int32_t mResult = 0;
    };
    struct RowEditBlock
    {
        QUuid mId;
        std::vector<RowEditEntry> mEntries;
    };
    // Rows first to last of an input, in the indices of its data set; whole input: found by a scan of
    // every row rather than inside selections.
    struct RowRun
    {
        int mInput = -1;
        int mFirst = -1;
        int mLast = -1;
        bool mWholeInput = false;
    };
    // One block for the call, also without deletions. Ranges of one data set are merged, then deleted
    // from the highest rows down so that each range still names the rows it named. The first code that
    // is neither NoError nor InvalidOperation, in the order deleted.
    int DeleteRowRanges(const QVector<RowDeletion>& requests);
    // Deletes the input's rows without a record.
    int DeleteInputRows(int index, int first, int last);
    // Excludes the data-set rows behind bundle rows first to last; an entry on success.
    int ExcludeInputRows(ZDataInput& input, int first, int last, std::vector<RowEditEntry>& entries);
    // Excludes the index ranges of the input's set, marking each selection excluded; stops at the first
    // failure. Time and index columns and inputs without set do nothing.
    int ExcludeSelectedRows(ZDataInput& input, std::vector<RowEditEntry>& entries);
    // The nearest usable value above (upward) or below the given one, its text, row and whether more lie
    // beyond it.
    int FindAdjacentValue(int index, const ZDataValue& value, bool upward, ZDataValue& found, QString& text,
        int& row, bool& more);
    // Includes every row of every input as one group; the code of the last input.
    int IncludeAllInputRows();
    int IncludeAllRowsOfInput(ZDataInput& input, std::vector<RowEditEntry>& entries);
    // Includes the data-set rows behind bundle rows first to last.
    int IncludeInputRows(ZDataInput& input, int first, int last, std::vector<RowEditEntry>& entries);
    // Keeps the edits as one exclusion group; nothing without edits.
    void RecordExclusionGroup(std::vector<RowEditEntry> entries);
    // Takes back the newest exclusion group (14 without one) or deletion block (0 without one), newest
    // edit first; the first real failure, else 14 when an edit could not be taken back, else 0.
    int UndoIncludeAllRows();
    int UndoDeleteRowRanges();
    bool HasDeletedRowBlocks() const { return !mDeletedRowBlocks.empty(); }
    bool HasExcludedRowBlocks() const { return !mExcludedRowBlocks.empty(); }
    // Runs of excluded rows over the whole input, read in blocks of 100,000 rows; nothing for a time or
    // index column, and nothing collected when a read fails.
    void CollectExcludedRuns(ZDataInput& input, QVector<RowRun>& runs);
    // Runs of excluded (or included) rows inside the index ranges of the input's set, and the ranges
    // themselves; internal only: the system's sub-selections alone.
    void CollectExcludedSelectedRuns(ZDataInput& input, QVector<RowRun>& runs, bool internalOnly);
    void CollectIncludedSelectedRuns(ZDataInput& input, QVector<RowRun>& runs, bool internalOnly);
    void CollectSelectedRanges(ZDataInput& input, QVector<RowRun>& runs, bool internalOnly);

    // The raise operations: each kind raises the named event of its face with the bundle as sender,
    // and nothing when the event has no handler. Those marked suppressed do nothing while
    // AreEventsSuppressed.
    virtual void RaiseBundleDataChanged(ZData::ZBundleDataChangedEventArgs& args) = 0; // suppressed
    virtual void RaiseProgress(ZData::ZProgressEventArgs& args) = 0;
    virtual void RaiseInputSourceUnitChanged(ZData::ZInputUnitChangedEventArgs& args) = 0; // suppressed
    virtual void RaiseInputUnitChanged(ZData::ZInputUnitChangedEventArgs& args) = 0; // suppressed
    virtual void RaiseInputDataSetSwitched(ZData::ZInputDataSetChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSetDeleted(ZData::ZInputDataSetDeletedEventArgs& args) = 0;
    virtual void RaiseInputDataSetRestored(ZData::ZInputDataSetChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSourceChanged(ZData::ZInputDataSourceChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSourceRemoved(ZData::ZInputDataSourceChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSetChanged(ZData::ZInputDataSetChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSetRemoved(ZData::ZInputDataSetChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSourceDeleted(ZData::ZInputDataSourceDeletedEventArgs& args) = 0;
    virtual void RaiseInputDataSourceRestored(ZData::ZInputDataSourceChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSourceTypeChanging(ZData::ZInputDataSourceTypeChangingEventArgs& args) = 0;
    virtual void RaiseInputDataSourceNotified(ZData::ZInputDataSourceChangedEventArgs& args) = 0;
    virtual void RaiseInputDataSourceReplaced(ZData::ZInputDataSourceReplacedEventArgs& args) = 0;
    virtual void RaiseInputDataSetNotified(ZData::ZInputDataSetChangedEventArgs& args) = 0;
    virtual void RaiseStatisticsChanged(ZData::ZDataStatsEventArgs& args) = 0; // suppressed
    virtual void RaiseInputNumberFormatterChanged(ZData::ZInputNumberFormatterChangedEventArgs& args)
        = 0; // suppressed
    virtual void RaiseInputAdapterChanged(ZData::ZInputAdapterChangedEventArgs& args) = 0; // suppressed
    virtual void RaiseErrorOptionsChanged(ZData::ZErrorOptionsChangedEventArgs& args) = 0;
    virtual void RaiseInterpolatedValues(ZData::ZInterpolatedValuesResultArgs& args) = 0;
    bool AreEventsSuppressed() const { return mEventsSuppressed; }
    // The queued selection tasks, each given a copy of the selection event's arguments.
    virtual void ApplySelectionAdded(ZData::ZSelectionEventArgs args) = 0;
    virtual void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args) = 0;
    virtual void ApplySelectionActivated(ZData::ZSelectionEventArgs args) = 0;
    virtual void ApplySelectionDeactivated(ZData::ZSelectionEventArgs args) = 0;
    virtual void ApplySelectionRemoved(ZData::ZSelectionEventArgs args) = 0;
    // Called when an alignment pass finishes a change with flag bit 3.
    virtual void OnAlignmentPassDone() { }

protected:
    // Gives the target input's data set a new start of its independent values through the repository:
    // the value (or, shifting, the current start plus the value) in the column input's unit. The
    // target must be connected.
    int ApplyInputStartValue(ZDataInput& column, ZDataInput& target, double value, bool shift);
    // The start of the target input's data set in the column input's unit; 0 without data set, NaN
    // when it cannot be told.
    double ReadInputStartValue(ZDataInput& column, ZDataInput& target);
    // A loaded bundle takes its saved id.
    void SetBundleId(const QUuid& id) { mBundleId = id; }
    // A new input owned by the bundle with the shared tracking, suspension and statistics settings;
    // the caller files it.
    ZDataInput* CreateInput(int index);
    // Throws the aligned rows away to align again from row 0; nothing while an update is in
    // progress, the inputs are cleared or the effective mode is undefined.
    void ResetAlignment(int32_t reason, int32_t changeType, bool reportDeletion);
    // The data-set access mode the inputs' data-set adapters get.
    int32_t InputsAccessMode() const;

    // Seams that the later parts of the bundle fill; each does the least that keeps the rest sound.
    // The data set an input reads for a token: the given id, else one chosen under the generic token
    // mode (the latest, the partner of the other input's, or the input's own).
    virtual QUuid ChooseDataSetForToken(
        ZDataInput& input, ZData::IDataSource* source, const QUuid& dataSetId);
    // With two inputs, the source's data set that goes with the other input's; null otherwise.
    QUuid FindPartnerDataSet(ZDataInput& input, ZData::IDataSource* source);
    // Told after a connection changed the input's source or data set: the effective mode, the input's
    // selections and its preview are brought up to date before the notice is raised; a replacement
    // raises InputDataSourceReplaced with the value (non-zero is true), any other change
    // InputDataSourceNotified.
    virtual void NotifyInputDataSourceChanged(
        ZDataInput& input, ZData::IDataSource* oldSource, bool replaced, int32_t value);
    virtual void NotifyInputDataSetChanged(ZDataInput& input, ZData::IDataInfo* oldDataSet);
    // The repository's match of source (or related independent sources) and data set.
    bool InputShowsToken(ZDataInput& input, const ZDataToken& token) const;
    // The number of inputs that show the token's data: how often a kind raises a selection event.
    int CountInputsShowing(const ZDataToken& token) const;
    // The input reads the time or the index measurement, whose rows no edit or selection changes.
    static bool IsTimeOrIndexInput(ZDataInput& input);
    // The rows of the input's chain: the data set's indices, whatever the input aligned.
    static uint32_t ChainCount(ZDataInput& input);
    // The values of data-set rows first to last behind the input, read through its chain.
    static uint32_t ReadIndexedValues(
        ZDataInput& input, uint32_t first, uint32_t last, QVector<ZDataValue>& values);
    // Places or removes the input's selection adapter for the bundle's selection scope.
    void AttachInputSelections(ZDataInput& input);
    // Places a selection adapter for the input's own selection unless its chain has one; without a set
    // only when scoped.
    void EnsureSelectionAdapter(ZDataInput& input, ZSelectionSet* set);
    // Takes the selection adapter out of the input's chain and clears its owner mark.
    void RemoveSelectionAdapter(ZDataInput& input);
    // A time column shown as date and time is shifted by its run's start, in seconds since the epoch;
    // shown as elapsed time it is not.
    virtual void ApplyTimeOffsetAdapter(ZDataInput& input);
    // The mode in force: index when fewer than two inputs besides the first time measurement have open
    // data sets, when a run was recorded by hand, or when they show several runs or a parameter.
    void UpdateEffectiveAlignmentMode();
    // Which inputs take part in time alignment.
    void MarkTimeAlignedInputs();
    // Inputs besides the first time measurement show data sets of more than one run, or a run or
    // trial parameter.
    bool InputsShareNoClock() const;
    void ChooseTimeReference();
    // The bundle's own time input on the private time source's data set of the run its inputs show.
    void PointTimeInputAtTheRun();
    // A source that declares itself the reference, else the slowest live input; null without inputs.
    virtual ZDataInput* FindBestTimeReference();
    // Records a change for the alignment passes, merged into its neighbour where it can be, and starts
    // the alignment timer. Deletions go to the front.
    virtual void QueueChange(int32_t first, int32_t last, int32_t reason, int32_t changeType,
        int32_t rewindRow = -1, uint32_t flags = 0);
    // The head of the queue after its deletion, preview and rewind parts were applied; null when empty.
    ZPendingChange* NextPendingChange();
    // Drops the head; the alignment is complete when none is left.
    void FinishPendingChange();
    // Drops every pending change without aligning.
    void ClearPendingChanges();
    // One pass in the effective mode, unless the bundle is busy, suspended or undefined.
    void ProcessPendingChange();
    // Aligns everything pending at once.
    void FlushPendingChanges();
    // Queues a selection task (kind 1 applied, 2 withdrawn, 3 drop the interpolation controller); a
    // withdrawal already queued for the same input, rows and code is not queued twice.
    void QueueAttributeTask(int32_t kind, std::unique_ptr<ZUpdateAlignedDataAttributeTaskArgs> args);
    // Runs the first queued task.
    void RunAttributeTask();
    // A selection's set and its scope both report each change, and a tool may hand a selection over
    // again unchanged, so the same state can wait in the queue more than once: a kind announces an
    // update unless it announced the same selection and summary for that selection while this task
    // was already waiting (the state it came from takes no part: listeners have the state it leads
    // to). An update queued after the announcement, such as a forced one, is announced. Any other
    // selection task starts the record afresh.
    bool IsNewUpdate(const ZData::ZSelectionUpdatedEventArgs& args);
    void ForgetAnnouncedUpdates();
    // Shows the value of the token's input at the row in that input's fixed preview.
    void ApplyPreviewValue(const ZDataToken& token, int row);
    // The first input whose token names the same source (and, with the data set, the same data set).
    ZDataInput* FindInputForToken(const ZDataToken& token, bool withDataSet) const;
    // Takes the input's preview adapter out of its chain and clears its owner mark.
    void RemovePreviewAdapter(ZDataInput& input);
    // A preview adapter wanted on an input: its type and parameters (start or length, count or window
    // size, value or offset).
    struct PreviewDescriptor
    {
        int32_t mType = 0;
        uint32_t mFirst = 0;
        uint32_t mSecond = 0;
        double mThird = 0.0;
    };
    // Places or removes the input's preview adapter for the recording mode of the collection.
    void UpdateInputTracking(ZDataInput& input);
    // The adapter a setting asks for, with the setting's parameters: a quick calculation, an offset of
    // type 1007 or 1012, or one of the four previews. Null for any other type.
    static ZDataAdapter* MakePreviewAdapter(const ZAdapterSetting& wanted);
    // Every input's and the time input's, after which the time-aligned inputs are marked again.
    void RemoveAllPreviewAdapters();
    bool IsRepositoryCollecting() const;

    // One index pass over the head change: every input's rows as they are, the aligned rows being
    // those every input has.
    void AlignByIndex(bool limit);
    // One slice of the time pass over the head change: the rows of the time reference, each input
    // holding its row at the reference's time, a gap (interleaved) or the value interpolated there.
    void AlignByTime(bool interleaved, bool limit);

    // The kinds read and write these directly.
    QUuid mSelectionScopeId;
    bool mScopedSelections = false;
    QUuid mBundleId;
    double mTimeTolerance = 1e-8;
    QList<ZDataInput*> mInputs;
    ZDataInput* mTimeInput = nullptr;
    QList<ZData::IIndependentMeasurement*> mIndependentSources;
    uint32_t mOwnSourceRowLimit = 0xFFFFFFFFu;
    std::function<bool()> mOwnSourceFillWatch;
    bool mHoldingIndependentUpdates = false;
    QList<ZData::IIndependentMeasurement*> mHeldIndependentSources;
    int32_t mGenericTokenMode = 1;
    int32_t mBurstMode = 0;
    bool mAllInputsSegmentFinished = true;
    bool mSegmentInProgress = false;
    int32_t mAllInputTrackingMode = TrackingLatest;
    bool mInputUpdateInProgress = false;
    bool mClearingInputs = false;
    bool mPreviewEnabled = false;
    int mPreviewPointCount = 0;
    ZData::CollectionState mCollectionState;
    int mPreviewRow = -1;
    ZDataToken mPreviewToken;
    int32_t mAlignmentMode = AlignmentIndex;
    int32_t mEffectiveAlignmentMode = AlignmentIndex;
    int32_t mRowLimitMode = RowsEveryInputHas;
    double mSliceBudget = 10.0;
    // Off, the time pass aligns row by row only: the tests compare the two.
    bool mAlignsInBlocks = true;
    uint32_t mAlignedRowCount = 0;
    int mTimeAlignedInputCount = 0;
    bool mAligning = false;
    bool mUpdateLocked = false;
    bool mAlignmentComplete = true;
    int mLastReportedRow = -1;
    int mLastAlignedRow = -1;
    ZDataInput* mTimeReference = nullptr; // not owned
    bool mForceReplayAccess = false;
    bool mShuttingDown = false;
    bool mFollowAddedDataSets = true;
    bool mOwnerFlag = true;
    bool mFollowOnlyMarkedDataSets = false;
    bool mEventsSuppressed = false;
    bool mSuspended = false;
    bool mStatisticsDropped = false;
    ZData::IDataBundleOwner* mOwner;
    bool mShutDown = false;
    bool mInputsRemoved = false;
    bool mRaisingFlaggedChange = false;
    bool mInputsReconfigured = false;
    std::deque<ZPendingChange> mPendingChanges;
    ZStopwatch mSliceStopwatch;
    std::unique_ptr<ZTimer> mAlignmentTimer;
    struct AttributeTask
    {
        int32_t mKind = 0;
        std::unique_ptr<ZUpdateAlignedDataAttributeTaskArgs> mArgs;
        uint64_t mNumber = 0; // in the order queued, from 1
    };
    std::deque<AttributeTask> mTasks;
    uint64_t mTasksQueued = 0;
    uint64_t mRunningTask = 0;
    struct AnnouncedUpdate
    {
        std::shared_ptr<const ZData::ZSelectionUpdatedEventArgs> mArgs;
        uint64_t mQueuedBefore = 0; // tasks queued when it was announced
    };
    std::vector<AnnouncedUpdate> mAnnouncedUpdates;
    std::unique_ptr<ZTimer> mTaskTimer;
    std::unique_ptr<ZInterpolationController> mInterpolationController;
    // The preview adapter each input was given.
    QHash<ZDataInput*, PreviewDescriptor> mPreviewDescriptors;
    int32_t mAlignmentCursorMode = 1;
    bool mAuxiliaryFlag = true;
    bool mLiveChange = false;
    bool mPreviewEndedChange = false;
    int32_t mPreviewAdapterType = 0;
    bool mPreviewWithTimeInput = true;
    bool mSeparateSegments = false;
    bool mOpen = false;
    // The selection last handed to the bundle.
    ZSelection mCurrentSelection;
    std::vector<RowEditBlock> mDeletedRowBlocks;
    std::vector<RowEditBlock> mExcludedRowBlocks;

private:
    // The selection events of the bundle's scope and of its inputs' sets; the twins share the work, the
    // sending set null for the scope's.
    void OnScopeSelectionAdded(ZSelectionScope& scope, ZData::ZSelectionEventArgs& args);
    void OnScopeSelectionUpdated(ZSelectionScope& scope, ZData::ZSelectionUpdatedEventArgs& args);
    void OnScopeActivationChanged(ZSelectionScope& scope, ZData::ZSelectionEventArgs& args);
    void OnScopeSelectionRemoved(ZSelectionScope& scope, ZData::ZSelectionEventArgs& args);
    void OnSetSelectionAdded(ZSelectionSet& set, ZData::ZSelectionEventArgs& args);
    void OnSetSelectionUpdated(ZSelectionSet& set, ZData::ZSelectionUpdatedEventArgs& args);
    void OnSetActivationChanged(ZSelectionSet& set, ZData::ZSelectionEventArgs& args);
    void OnSetSelectionRemoved(ZSelectionSet& set, ZData::ZSelectionEventArgs& args);
    void HandleSelectionAdded(ZSelectionSet* set, ZData::ZSelectionEventArgs& args);
    void HandleSelectionUpdated(ZSelectionSet* set, ZData::ZSelectionUpdatedEventArgs& args);
    void HandleActivationChanged(ZData::ZSelectionEventArgs& args);
    void HandleSelectionRemoved(ZSelectionSet* set, ZData::ZSelectionEventArgs& args);
    void SubscribeScope(ZSelectionScope& scope);
    void UnsubscribeScope(ZSelectionScope& scope);
    void SubscribeSet(ZSelectionSet& set);
    // Rows of a time-aligned bundle become the indices of the input's data set they refer to.
    void ResolveSelectionRows(ZDataInput& input, ZSelection& selection);
    // Runs inside the index ranges of the input's set whose values carry the excluded mark (or lack it);
    // with marked false, the ranges whole.
    void CollectSelectedRuns(
        ZDataInput& input, QVector<RowRun>& runs, bool internalOnly, bool readValues, bool excluded);
    // Excludes or includes the data-set rows behind bundle rows first to last; an entry on success.
    int ChangeInputRows(
        ZDataInput& input, int first, int last, std::vector<RowEditEntry>& entries, bool exclude);
    // Takes back the newest block of the list, newest edit first.
    int UndoNewestBlock(std::vector<RowEditBlock>& blocks, bool deletion);

    // The recoverable listeners: a new document holding the input's saved state, loaded back into the
    // input later; the position of the newest listener of the kind for the input (-1 when none); for
    // kinds 3 and 4 only the newest listener of an input hears the change being taken back.
    QDomDocument* SaveRecoverableState(ZDataInput& input);
    void LoadRecoverableState(ZDataInput& input, ZRecoverableDataListener& listener);
    void AddRecoverableListener(ZRecoverableDataListener* listener);
    int FindLatestRecoverableListener(int32_t kind, int inputIndex) const;
    void SuspendRecoverableListener(int32_t kind, int inputIndex);
    void ResumeRecoverableListener(int32_t kind, int inputIndex);
    void RemoveRecoverableListener(ZRecoverableDataListener& listener);
    void DeleteRecoverableListeners();

    void ListenToCollections();
    void StopListeningToCollections();
    // Returns once no worker of the bundle reads the input: before it is deleted.
    void StopWorkersReading(ZDataInput& input);
    void OnInterpolationAnswered(
        ZInterpolationController& controller, ZData::ZInterpolatedValuesResultArgs& args);
    void OnInterpolationIdle(ZInterpolationController& controller);
    void OnCollectionStarted(ZData::IRepository& repository, ZData::DataCollectionEventArgs& args);
    void OnCollectionStopped(ZData::IRepository& repository, ZData::DataCollectionEventArgs& args);
    // The row being sampled by hand moved: the preview shows the value there.
    void OnManualSamplingTargets(
        ZData::IRepository& repository, const ZData::ManualSamplingTargetsChangedEventArgs& args);
    // The row of the repository's first sampling target; 0 without targets.
    int FindPreviewRow() const;
    // Replaces the input's preview adapter unless it already has the wanted one.
    void ApplyPreview(ZDataInput& input, const PreviewDescriptor& wanted);
    void StartAlignmentTimer();
    void RewindAlignment(bool force, int row);
    // Passes until the queue is empty, without slicing; false when a pass made no progress and the
    // loop gave up.
    bool RunPassesUnsliced();
    void OnAlignmentTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnTaskTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    // The access mode of the inputs while a pass scans them.
    int32_t ScanAccessMode() const;
    void SetInputsAccessMode(int32_t mode);
    // Whether a pass may announce its rows: in burst mode 1 only a finished frame.
    bool IsReportGateOpen(const ZPendingChange& change) const;
    void RaisePassReport(const ZPendingChange& change, int first, int last, int32_t changeType);
    void StartPreviewRows();
    // Row e of one input in a time pass; false when the input has not got to the time yet. written is
    // the input's count of aligned rows as the pass last knew it, NoIndex when it must be read again.
    bool AlignInputAtTime(
        ZDataInput& input, uint32_t row, const ZDataValue& time, bool interleaved, uint32_t& written);
    // Up to count rows from row on in a time pass, input by input: each walks the times through its
    // read window, and a row its window does not answer is aligned alone. Only rows that every input
    // has got to; the time reference's rows as long as its window answers them. Answers the rows
    // aligned, 0 when the row-by-row pass must take the row.
    int AlignBlockByTime(int row, int count, bool interleaved, const bool* aligned, uint32_t* written);

    void ConnectTimeInput(ZData::IIndependentMeasurement* source);
    void MakeTimeSourceWhenAligningOnTime();
    // The private source that stands for an independent source, or the source itself.
    ZData::IDataSource* PrivateSourceFor(ZData::IDataSource* source);
    // While an open connects the inputs, the private sources follow each new input without filling
    // their data sets again; releasing them fills each once. A held source that an input is about to
    // read is released first.
    void HoldIndependentUpdates();
    void ReleaseIndependentUpdates(ZData::IIndependentMeasurement* only = nullptr);
    // The id a file names for the input's source: the repository's master for a private follower.
    QUuid SavedSourceId(ZDataInput* input) const;
    void LoadInputAdapter(int index, ZDataInput& input, QDomElement& element);
    void OnIndependentSourceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);

    IDataSourceServices* mRepository;
    // mRepository as the repository class, cast once: every data notice asks whether it collects.
    ZDataRepository* mDataRepository = nullptr;
    bool mGoing = false;
    bool mDestroying = false;
    uint64_t mValuesChanges = 1;
    QList<ZRecoverableDataListener*> mRecoverableListeners; // owned
};
