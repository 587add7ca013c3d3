#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputAdapterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceReplacedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceTypeChangingEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZProgressEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QPair>
#include <QUuid>
#include <QVariant>
#include <QVector>
#include <cstdint>

class QXmlStreamWriter;
class ZAdapterSetting;
class ZAdapterToken;
class ZDataAdapter;
class ZDataSymbol;
class ZDataValue;
class ZNumberFormatter;
class ZPhysicalQuantity;
class ZSelection;
class ZStatisticsRecord;

namespace ZData {
class ICommonCalculationSource;
class IDataInfo;
class IDataMeasurement;
class IDataRead;
class IDataSource;
class ISensorMeasurement;
class ISingleValueDataSource;
class ZDataStatsEventArgs;
class ZErrorOptionsChangedEventArgs;
class ZFindNearestPointEventArgs;
class ZInputNumberFormatterChangedEventArgs;
class ZInterpolatedValuesResultArgs;

// Why a bundle's rows changed: the reason of every realignment and of ZBundleDataChangedEventArgs.
enum BundleDataChangeReason : int32_t {
    ReasonUndefined = 0,
    ReasonMeasurementDataChanged = 1,
    ReasonUnitChanged = 2,
    ReasonAlignmentModeChanged = 3,
    ReasonInputAddedRemoved = 4,
    ReasonInputChangedDataConnection = 5,
    ReasonAdapterChanged = 6,
    ReasonFrameModeChanged = 7,
    ReasonUserRequested = 8,
    ReasonBundleOpened = 9,
    ReasonCurveFitComplete = 10
};

// A data bundle as everything that shows or uses measured data reads it: inputs numbered from 0,
// each reading one data source in one data set through its adapter chain, aligned into rows. The
// data model holds bundles only through this face, so it never links the bundles library. A bad
// input number stops nothing: queries answer false, 0, -1 (units, row searches), null or an empty
// value, setters do nothing and status operations answer InputIndexInvalid; an input without data
// answers NoDataConnection where a status is returned. Events carry the raising bundle as sender; a
// second subscription of the same handler is ignored. Clients never delete a bundle: the repository
// does, and the bundle raises BundleDeleted before any event member goes.
// Threads: main thread only, events raised synchronously on it; except QuerySelection, which
// statistics workers also ask, so implementations answer it under a lock of their own.
class IDataBundle : public ISavable
{
public:
    ~IDataBundle() override = default;

    // Settings shared by the inputs. Setting an alignment mode that differs realigns when an input is
    // connected; the tracking modes are 0 (stay), 3 (follow the newest run); detaching lets every
    // input go of its data set but remember it.
    virtual QUuid GetEUID() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool AreAllInputsValid() = 0;
    virtual int GetAlignmentMode() = 0;
    virtual void SetAlignmentMode(int mode) = 0;
    virtual int GetAlignmentCursorMode() = 0;
    virtual void SetAlignmentCursorMode(int mode) = 0;
    virtual int GetGenericTokenMode() = 0;
    virtual void SetGenericTokenMode(int mode) = 0;
    virtual bool HasInputMatching(const ZDataToken& token, int matchFlags) = 0;
    virtual int ResolveTokenUnit(const ZDataToken& token) = 0;
    virtual int SetAllInputLocked(bool locked) = 0;
    virtual bool IsAllInputTrackingLatest() = 0;
    virtual void SetTrackNewDataSets(bool track) = 0;
    virtual void SetAuxiliaryFlag(bool flag) = 0;
    virtual void SetTrackOnlyTaggedDataSets(bool only) = 0;
    virtual bool GetTrackNewDataSets() = 0;
    virtual bool GetAuxiliaryFlag() = 0;
    virtual bool IsLiveChange() = 0;
    virtual bool IsPreviewEndedChange() = 0;
    virtual void SetDataDisconnected(bool disconnected) = 0;
    virtual bool IsDataDisconnected() = 0;
    virtual void SetPreviewAdapterType(int rank) = 0;
    virtual int GetPreviewAdapterType() = 0;
    virtual void SetPreviewEnabled(bool enabled) = 0;
    virtual bool IsPreviewEnabled() = 0;
    virtual void SetPreviewWithTimeInput(bool keep) = 0;
    virtual bool GetPreviewWithTimeInput() = 0;
    virtual void SetSeparateSegments(bool separate) = 0;
    virtual bool GetSeparateSegments() = 0;
    virtual bool IsAnyInputCollecting() = 0;
    virtual bool IsAnyInputInReplay() = 0;
    // Reads: a negative row or a count below 1 answers InvalidIndex; an unconnected input
    // NoDataConnection; rows past the end what the input answers.
    virtual int GetInputValueAtIndex(int input, int index, QVariant& value) = 0;
    virtual int GetInputRawValueAtIndex(int input, int index, ZDataValue& value) = 0;
    virtual int GetInputValues(int input, int first, int count, QVector<QVariant>& values) = 0;
    virtual int GetInputRawValues(int input, int first, int count, QVector<ZDataValue>& values) = 0;
    virtual int GetInputRawValueWithFlag(int input, int index, ZDataValue& value, bool& flag) = 0;
    virtual int GetNumberOfRows() = 0;
    virtual int GetInputNumberOfValues(int input) = 0;
    virtual int GetInputRowForValue(int input, const ZDataValue& x, bool forward, ZDataValue& found,
        QVariant& display, int& row, bool& flag)
        = 0;
    // Inputs and their connections. AddInput answers the new input's number, -1 when refused.
    virtual void BeginInputChanges() = 0;
    virtual void EndInputChanges(bool quiet) = 0;
    virtual int AddInput(const ZDataToken& token) = 0;
    virtual void RemoveInput(int input) = 0;
    virtual int GetNumberOfInputs() = 0;
    virtual void SetInput(int input, const ZDataToken& token) = 0;
    virtual void ClearInput(int input) = 0;
    // Adapter chains: SetInputAdapter answers whether something changed, raising InputAdapterChanged
    // and then the rows changed.
    virtual int AddInputAdapter(int input, ZDataAdapter* adapter) = 0;
    virtual bool SetInputAdapter(int input, const ZAdapterSetting& setting) = 0;
    virtual bool GetInputAdapter(int input, int rank, ZAdapterSetting& setting) = 0;
    virtual void SetInputDataSource(int input, const QUuid& sourceId) = 0;
    virtual void SetInputDataSet(int input, const QUuid& dataSetId) = 0;
    virtual bool IsInputEmpty(int input) = 0;
    virtual bool IsInputValid(int input) = 0;
    virtual void UnlockInput(int input) = 0;
    virtual void LockInput(int input) = 0;
    virtual bool IsInputTracking(int input) = 0;
    virtual void SetInputTrackingMode(int input, int mode) = 0;
    virtual int GetInputTrackingMode(int input) = 0;
    virtual void SetAllInputTrackingMode(int mode) = 0;
    virtual int GetAllInputTrackingMode() = 0;
    virtual bool IsInputSourceFlagged(int input) = 0;
    virtual bool HasInputDataSource(int input) = 0;
    virtual bool IsInputConnected(int input) = 0;
    virtual bool IsInputEditable(int input) = 0;
    virtual bool IsInputDataSetEditable(int input) = 0;
    virtual int GetInputDisplayRange(int input, ZDataValue& minimum, ZDataValue& maximum) = 0;
    virtual int GetInputDataRange(int input, ZDataValue& minimum, ZDataValue& maximum) = 0;
    virtual int GetInputStatisticsRange(int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending)
        = 0;
    virtual ZDataToken GetInputGenericToken(int input, bool resolve) = 0;
    virtual ZDataToken GetInputToken(int input) = 0;
    virtual ZDataToken GetInputSourceToken(int input) = 0;
    virtual ZDataToken GetInputDataSourceToken(int input) = 0;
    virtual int SetInputUnit(int input, int unit) = 0;
    virtual QString GetInputUnitName(int input) = 0;
    virtual int GetInputUnit(int input) = 0;
    virtual QString GetInputName(int input, int nameKind, int flags) = 0;
    virtual QString DecorateInputName(int input, const QString& text, int flags) = 0;
    virtual QString GetInputUnitText(int input, int flags) = 0;
    virtual bool GetInputSymbol(int input, ZDataSymbol& symbol) = 0;
    virtual int GetInputSmoothing(int input) = 0;
    // Number formats and statistics of an input.
    virtual void SetInputNumberFormatter(int input, const ZNumberFormatter& formatter) = 0;
    virtual ZNumberFormatter GetInputNumberFormatter(int input) = 0;
    virtual ZNumberFormatter GetInputSourceNumberFormatter(int input) = 0;
    virtual void ResetInputNumberFormatter(int input) = 0;
    virtual bool IsInputUsingDefaultNumberFormat(int input) = 0;
    virtual ZStatisticsRecord GetInputStatistics(int input) = 0;
    virtual void ComputeInputStatistics(int input, QList<ZPhysicalQuantity>& results) = 0;
    virtual void RequestInputStatistics(int input) = 0;
    virtual void RestartInputStatistics(int input) = 0;
    virtual void DisableStatistics() = 0;
    virtual void SuspendInputStatistics(int input, bool suspend) = 0;
    // The kind of an input's source, its start value and the parts of the source behind it.
    virtual bool IsInputSingleValue(int input) = 0;
    virtual bool IsInputSeriesOrEmpty(int input) = 0;
    virtual int SetInputStartValue(int input, double value) = 0;
    virtual int ShiftInputStartValue(int input, double delta) = 0;
    virtual bool IsInputRawDataEditable(int input) = 0;
    virtual double GetInputStartValue(int input) = 0;
    virtual bool IsInputClockTime(int input) = 0;
    virtual ZDataValue GetInputTimeShift(int input) = 0;
    virtual int GetInputDataSourceType(int input) = 0;
    virtual ISensorMeasurement* GetInputSensorMeasurement(int input) = 0;
    virtual ICommonCalculationSource* GetInputCalculation(int input) = 0;
    virtual IDataMeasurement* GetInputUserEnteredData(int input) = 0;
    virtual IDataMeasurement* GetInputMeasurement(int input) = 0;
    virtual ISingleValueDataSource* GetInputSingleValueSource(int input) = 0;
    virtual IDataSource* GetInputDataSource(int input) = 0;
    virtual IDataRead* GetInputDataRead(int input) = 0;
    // One input's keys, and its error (accuracy) settings; side 0 is the lower, 1 the upper.
    virtual void SaveInput(int input, QDomElement& element) = 0;
    virtual void LoadInput(int input, QDomElement& element) = 0;
    virtual int ResetInputErrorToSource(int input) = 0;
    virtual double GetInputErrorAtIndex(int input, int index, int side) = 0;
    virtual double GetInputSourceErrorAtIndex(int input, int index, int side) = 0;
    virtual double GetInputErrorAmount(int input, int side) = 0;
    virtual void SetInputErrorAmount(int input, int side, double amount) = 0;
    virtual ZDataToken GetInputErrorDataSet(int input, int side) = 0;
    virtual void SetInputErrorDataSet(int input, int side, const ZDataToken& token) = 0;
    virtual ZDataToken GetInputSourceErrorDataSet(int input, int side) = 0;
    virtual int GetInputSourceAccuracyType(int input) = 0;
    virtual int GetInputAccuracyType(int input) = 0;
    virtual void SetInputAccuracyType(int input, int type) = 0;
    virtual ZNumberFormatter GetInputErrorNumberFormatter(int input, int side) = 0;
    virtual ZNumberFormatter GetInputErrorNumberFormatterDefault(int input) = 0;
    virtual void SetInputErrorNumberFormatter(int input, const ZNumberFormatter& formatter) = 0;
    virtual void SetInputUsingGlobalDefaultAccuracy(int input, bool use) = 0;
    virtual bool IsInputUsingGlobalDefaultAccuracy(int input) = 0;
    // Alignment: BeginUpdate holds realignment back until EndUpdate. CompleteAlignment of at least
    // 10,000 rows with progress raises Progress: begin, a step at the start and after each block, end.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual bool GetRowBudget(int maxRows, int& largest, int& total) = 0;
    virtual void CompleteAlignment(int rows, bool withProgress) = 0;
    virtual bool IsAlignmentComplete() = 0;
    virtual int GetLastAlignedRow() = 0;
    virtual void DescribeToXml(QXmlStreamWriter& writer, int flags) = 0;
    virtual void DescribeBundlesToXml(
        QXmlStreamWriter& writer, const QList<IDataBundle*>& bundles, const QList<int>& flags)
        = 0;
    // Selections of the inputs in the bound selection set.
    virtual void SetSelectionSetId(const QUuid& setId) = 0;
    virtual bool SelectionExists(const ZSelection& selection) = 0;
    virtual ZSelection SelectAll(int input) = 0;
    virtual ZSelection SelectValueRange(int input, const ZDataValue& from, const ZDataValue& to) = 0;
    virtual ZSelection SelectIndexRange(int input, int first, int last) = 0;
    virtual void UpdateSelection(int input, const ZSelection& selection, int flags) = 0;
    virtual void DeleteSelection(const QUuid& selectionId) = 0;
    virtual bool HasSelection() = 0;
    virtual int GetInputSelectedRangeCount(int input) = 0;
    virtual QVector<QPair<int, int>> GetInputSelectedRanges(int input) = 0;
    virtual bool IsIndexSelected(int index, int input) = 0;
    virtual bool HasInputSelectedData(int input) = 0;
    virtual QUuid GetSelectionSetId() = 0;
    virtual int QuerySelection(const ZDataToken& token, const QUuid& selection, int first, int last) = 0;
    // The rows outside of which no value read from the inputs carries a selection mark, first to last
    // (last may lie beyond the rows there are: a selection can take rows still to come); first above
    // last when no row can. A bundle that cannot tell answers every row, as this default does.
    virtual void GetSelectableRowSpan(uint32_t& first, uint32_t& last);
    // The stretches of rows the selections mark, input by input, each input's after a (-1, -1); two
    // equal answers with no data change between mean the same rows read as selected. False when a
    // bundle cannot tell, as this default.
    virtual bool GetSelectionMarkStretches(QVector<std::pair<int, int>>& stretches);
    // The bundle rows some input's selections mark, ascending and apart, found without reading a value:
    // a drawing of a long run takes its selected stretch from them. False when the bundle cannot tell
    // (an input without a selection adapter, rows aligned from another input's), as this default.
    virtual bool GetSelectedRowStretches(QVector<std::pair<int, int>>& rows);
    virtual void SetUseOwnSelectionSet(bool own) = 0;
    virtual bool GetUseOwnSelectionSet() = 0;
    virtual int RefreshSelections() = 0;
    virtual void SetBurstMode(int mode) = 0;
    virtual int GetBurstMode() = 0;
    virtual int GetBundleKind() = 0;

    // Beyond the operations every client reads: Open lets the inputs start reading (only the first
    // call counts; start and stop conditions call it); GetInputSelectionCount counts the user's
    // selections of the input, the internal ones left out (the statistics call it).
    virtual void Open() = 0;
    virtual int GetInputSelectionCount(int input) = 0;
    // Whether count rows from first may be removed: blocked is false when they may (user-entered data
    // inside its values always may), true when the rows hold nothing to remove. A data error code.
    virtual int CheckValueRange(int input, int first, int count, bool& blocked) = 0;

    // What labels read of an input, answered from its token and source; a bad index, or an input
    // without a source, answers false, null or -1.
    // The input reads a run's data set.
    virtual bool IsInputBackedByDataSet(int input);
    // The repository's source for the EUID of the input's token.
    virtual IDataSource* GetInputRepositoryDataSource(int input);
    // The input's run or trial.
    virtual IDataInfo* GetInputDataInfo(int input);
    // The offset the input's run adds to its values. Bundles without runs refuse every offset.
    virtual bool CanOffsetInput(int input);
    virtual double GetInputOffset(int input);
    // The run's offset becomes the current one plus delta: NoError, InputIndexInvalid, NoDataConnection
    // (the input cannot be offset), InvalidOperation (the run refuses) or InvalidValue (no run).
    virtual int OffsetInput(int input, double delta);
    // The token's unit, else the source's default unit.
    virtual int32_t GetInputUnitCode(int input);
    // Flags of GetInputName, DecorateInputName and GetInputUnitText: LabelChannelName joins the
    // source's channel name, LabelDecorated lets the input's chain decorate the text, LabelSymbol adds
    // the symbol.
    enum InputLabelFlag : int32_t { LabelChannelName = 1, LabelDecorated = 4, LabelSymbol = 8 };

    // Settings a display hands to one input: whether its error bars show, which statistics it keeps
    // (the selector: whether preview rows count) and a change to its adapter chain. A bad index does
    // nothing; the statistics option then answers InputIndexInvalid, the adapter change false.
    virtual void SetInputErrorBarsVisible(int input, bool visible);
    virtual bool IsInputErrorBarsVisible(int input);
    virtual int SetInputStatisticsOption(int input, int option);
    // The token's kind is the change (add, remove, change, add or change) and its category the rank.
    bool ApplyAdapterToken(int input, const ZAdapterToken& token);

    ZEvent<IDataBundle&, ZDataBundleDeletedEventArgs&> BundleDeleted;
    ZEvent<IDataBundle&, ZInputDataSourceDeletedEventArgs&> InputDataSourceDeleted;
    ZEvent<IDataBundle&, ZInputDataSourceTypeChangingEventArgs&> InputDataSourceTypeChanging;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceChanged;
    ZEvent<IDataBundle&, ZInputDataSourceReplacedEventArgs&> InputDataSourceReplaced;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetChanged;
    ZEvent<IDataBundle&, ZInputUnitChangedEventArgs&> InputSourceUnitChanged;
    ZEvent<IDataBundle&, ZInputUnitChangedEventArgs&> InputUnitChanged;
    ZEvent<IDataBundle&, ZBundleDataChangedEventArgs&> BundleDataChanged;
    ZEvent<IDataBundle&, ZProgressEventArgs&> Progress;
    ZEvent<IDataBundle&, ZDataStatsEventArgs&> DataStatsChanged;
    ZEvent<IDataBundle&, ZFindNearestPointEventArgs&> NearestPointFound;
    ZEvent<IDataBundle&, ZErrorOptionsChangedEventArgs&> ErrorOptionsChanged;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceConnected;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceDisconnected;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetConnected;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetDisconnected;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetTracked;
    ZEvent<IDataBundle&, ZInputDataSetDeletedEventArgs&> InputDataSetDeleted;
    ZEvent<IDataBundle&, ZInputDataSetChangedEventArgs&> InputDataSetRestored;
    ZEvent<IDataBundle&, ZInputDataSourceChangedEventArgs&> InputDataSourceRestored;
    ZEvent<IDataBundle&, ZInputNumberFormatterChangedEventArgs&> InputNumberFormatterChanged;
    ZEvent<IDataBundle&, ZInputAdapterChangedEventArgs&> InputAdapterChanged;
    // Histogram bundles only: the lower edge of the first bin moved down, the largest value grew.
    ZEvent<IDataBundle&, double&> LowerBoundChanged;
    ZEvent<IDataBundle&, double&> UpperBoundChanged;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied1;
    ZEvent<IDataBundle&, ZSelectionUpdatedEventArgs&> SelectionUpdated;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied3;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied4;
    ZEvent<IDataBundle&, ZSelectionEventArgs&> SelectionApplied5;
    ZEvent<IDataBundle&, ZInterpolatedValuesResultArgs&> InterpolatedValuesResult;
};
} // namespace ZData
