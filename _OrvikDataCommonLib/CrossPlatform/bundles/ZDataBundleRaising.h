/*
 * Joins the bundle engine to the interface its users hold. Calls on the interface go straight down
 * to the ZDataBundle function that does the work, and what the engine has to tell comes back up
 * through the virtual raise and apply operations, which turn it into events. The class has no data
 * members, so the state behind the answers lives in its bases. Raises that concern the values
 * behind the rows call NoteValuesChanged before any handler runs, and do so even while events are
 * suppressed.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/format/ZNumberFormatter.h"

// What every bundle kind shares: the operations of its face (Face, a ZData::IDataBundle) answered by
// the bundle base, and the raise operations, each raising the matching event of the face with the
// bundle as sender, nothing without a handler, and the suppressed ones nothing while the bundle
// suppresses its events. A kind overrides the operations it answers itself. Main thread only.
template <typename Face> class ZDataBundleRaising : public ZDataBundle, public Face
{
public:
    explicit ZDataBundleRaising(ZData::IDataBundleOwner* owner)
        : ZDataBundle(owner)
    {
    }
    // Timers, tasks and workers stop first; BundleDeleted goes out once, while the inputs and every
    // event member are still in place (the kind's own helpers are gone by then); then the inputs go,
    // their listeners hearing each removal.
    ~ZDataBundleRaising() override
    {
        // The order of these steps matters: with timers and workers still running, a tick could
        // reach the bundle after its listeners were told it is gone.
        this->Shutdown();
        if (this->BundleDeleted.HandlerCount() > 0) {
            ZData::ZDataBundleDeletedEventArgs args(this);
            // Handlers get a bundle whose derived part is already destroyed. A virtual call from a
            // handler therefore ends in this class or its bases, not in an override of the
            // concrete kind.
            this->BundleDeleted.Raise(static_cast<ZData::IDataBundle&>(*this), args);
        }
        // Has to happen in this body. Once it ends the event members of the face are destroyed,
        // and in the base destructor virtual calls would no longer reach the raise operations
        // below.
        this->RemoveAllInputs();
    }

    // The conversion picks the interface part of the object. With two base classes its address can
    // differ from that of the ZDataBundle part, so the pointer must not be cast back by
    // reinterpretation.
    ZData::IDataBundle* GetDataBundle() override { return this; }

    // The forwards from here on name ZDataBundle explicitly. Without that prefix the call would
    // find the override itself and recurse without end. It also switches off virtual dispatch, so
    // the base body runs whatever a kind overrides.
    void Save(QDomElement& element) override { ZDataBundle::Save(element); }
    void Load(QDomElement& element) override { ZDataBundle::Load(element); }
    QUuid GetEUID() override { return ZDataBundle::GetEUID(); }
    bool IsEmpty() override { return ZDataBundle::IsEmpty(); }
    bool AreAllInputsValid() override { return ZDataBundle::AreAllInputsValid(); }
    int GetAlignmentMode() override { return ZDataBundle::GetAlignmentMode(); }
    void SetAlignmentMode(int mode) override { ZDataBundle::SetAlignmentMode(mode); }
    int GetAlignmentCursorMode() override { return ZDataBundle::GetAlignmentCursorMode(); }
    void SetAlignmentCursorMode(int mode) override { ZDataBundle::SetAlignmentCursorMode(mode); }
    int GetGenericTokenMode() override { return ZDataBundle::GetGenericTokenMode(); }
    void SetGenericTokenMode(int mode) override { ZDataBundle::SetGenericTokenMode(mode); }
    // The flags go on as plain bits. Nothing is checked or added here, and the same holds for the
    // other flag arguments in this class.
    bool HasInputMatching(const ZDataToken& token, int matchFlags) override
    {
        return ZDataBundle::HasInputMatching(token, matchFlags);
    }
    int ResolveTokenUnit(const ZDataToken& token) override { return ZDataBundle::ResolveTokenUnit(token); }
    int SetAllInputLocked(bool locked) override { return ZDataBundle::SetAllInputLocked(locked); }
    bool IsAllInputTrackingLatest() override { return ZDataBundle::IsAllInputTrackingLatest(); }
    void SetTrackNewDataSets(bool track) override { ZDataBundle::SetTrackNewDataSets(track); }
    void SetAuxiliaryFlag(bool flag) override { ZDataBundle::SetAuxiliaryFlag(flag); }
    void SetTrackOnlyTaggedDataSets(bool only) override { ZDataBundle::SetTrackOnlyTaggedDataSets(only); }
    bool GetTrackNewDataSets() override { return ZDataBundle::GetTrackNewDataSets(); }
    bool GetAuxiliaryFlag() override { return ZDataBundle::GetAuxiliaryFlag(); }
    bool IsLiveChange() override { return ZDataBundle::IsLiveChange(); }
    bool IsPreviewEndedChange() override { return ZDataBundle::IsPreviewEndedChange(); }
    void SetDataDisconnected(bool disconnected) override { ZDataBundle::SetDataDisconnected(disconnected); }
    bool IsDataDisconnected() override { return ZDataBundle::IsDataDisconnected(); }
    void SetPreviewAdapterType(int rank) override { ZDataBundle::SetPreviewAdapterType(rank); }
    int GetPreviewAdapterType() override { return ZDataBundle::GetPreviewAdapterType(); }
    void SetPreviewEnabled(bool enabled) override { ZDataBundle::SetPreviewEnabled(enabled); }
    bool IsPreviewEnabled() override { return ZDataBundle::IsPreviewEnabled(); }
    void SetPreviewWithTimeInput(bool keep) override { ZDataBundle::SetPreviewWithTimeInput(keep); }
    bool GetPreviewWithTimeInput() override { return ZDataBundle::GetPreviewWithTimeInput(); }
    void SetSeparateSegments(bool separate) override { ZDataBundle::SetSeparateSegments(separate); }
    bool GetSeparateSegments() override { return ZDataBundle::GetSeparateSegments(); }
    bool IsAnyInputCollecting() override { return ZDataBundle::IsAnyInputCollecting(); }
    bool IsAnyInputInReplay() override { return ZDataBundle::IsAnyInputInReplay(); }
    // The value comes back through the reference and the int is the base's own result, passed on
    // untouched. This layer does not test the input number or the index.
    int GetInputValueAtIndex(int input, int index, QVariant& value) override
    {
        return ZDataBundle::GetInputValueAtIndex(input, index, value);
    }
    int GetInputRawValueAtIndex(int input, int index, ZDataValue& value) override
    {
        return ZDataBundle::GetInputRawValueAtIndex(input, index, value);
    }
    // Takes a first index and a count, so indexes 10 to 19 are asked for as 10 and 10. The vector
    // is handed on as it is, without being cleared here.
    int GetInputValues(int input, int first, int count, QVector<QVariant>& values) override
    {
        return ZDataBundle::GetInputValues(input, first, count, values);
    }
    int GetInputRawValues(int input, int first, int count, QVector<ZDataValue>& values) override
    {
        return ZDataBundle::GetInputRawValues(input, first, count, values);
    }
    // Has two outputs beside the int result. Neither gets a default here, so a caller that reads
    // them regardless of the result should set them beforehand.
    int GetInputRawValueWithFlag(int input, int index, ZDataValue& value, bool& flag) override
    {
        return ZDataBundle::GetInputRawValueWithFlag(input, index, value, flag);
    }
    int GetNumberOfRows() override { return ZDataBundle::GetNumberOfRows(); }
    int GetInputNumberOfValues(int input) override { return ZDataBundle::GetInputNumberOfValues(input); }
    // Four results come back by reference: found, display, row and flag. None is preset in this
    // layer, so what they hold after a failed search depends on the base alone.
    int GetInputRowForValue(int input, const ZDataValue& x, bool forward, ZDataValue& found,
        QVariant& display, int& row, bool& flag) override
    {
        return ZDataBundle::GetInputRowForValue(input, x, forward, found, display, row, flag);
    }
    // No nesting count is kept in this layer. Each begin and end goes to the base one for one, so
    // leaving out an end is not made good here.
    void BeginInputChanges() override { ZDataBundle::BeginInputChanges(); }
    void EndInputChanges(bool quiet) override { ZDataBundle::EndInputChanges(quiet); }
    int AddInput(const ZDataToken& token) override { return ZDataBundle::AddInput(token); }
    void RemoveInput(int input) override { ZDataBundle::RemoveInput(input); }
    int GetNumberOfInputs() override { return ZDataBundle::GetNumberOfInputs(); }
    // The base function has another name, SetInputToken. A search for one of the two names misses
    // the callers of the other.
    void SetInput(int input, const ZDataToken& token) override { ZDataBundle::SetInputToken(input, token); }
    void ClearInput(int input) override { ZDataBundle::ClearInput(input); }
    // The raw pointer is passed along; this layer neither keeps nor deletes it.
    int AddInputAdapter(int input, ZDataAdapter* adapter) override
    {
        return ZDataBundle::AddInputAdapter(input, adapter);
    }
    bool SetInputAdapter(int input, const ZAdapterSetting& setting) override
    {
        return ZDataBundle::SetInputAdapter(input, setting);
    }
    bool GetInputAdapter(int input, int rank, ZAdapterSetting& setting) override
    {
        return ZDataBundle::GetInputAdapter(input, rank, setting);
    }
    void SetInputDataSource(int input, const QUuid& sourceId) override
    {
        ZDataBundle::SetInputDataSource(input, sourceId);
    }
    void SetInputDataSet(int input, const QUuid& dataSetId) override
    {
        ZDataBundle::SetInputDataSet(input, dataSetId);
    }
    bool IsInputEmpty(int input) override { return ZDataBundle::IsInputEmpty(input); }
    bool IsInputValid(int input) override { return ZDataBundle::IsInputValid(input); }
    void UnlockInput(int input) override { ZDataBundle::UnlockInput(input); }
    void LockInput(int input) override { ZDataBundle::LockInput(input); }
    bool IsInputTracking(int input) override { return ZDataBundle::IsInputTracking(input); }
    void SetInputTrackingMode(int input, int mode) override
    {
        ZDataBundle::SetInputTrackingMode(input, mode);
    }
    int GetInputTrackingMode(int input) override { return ZDataBundle::GetInputTrackingMode(input); }
    // Goes to the base function for the whole bundle and does not loop over SetInputTrackingMode.
    // A kind that overrides only the single-input version is therefore not called from here.
    void SetAllInputTrackingMode(int mode) override { ZDataBundle::SetAllInputTrackingMode(mode); }
    int GetAllInputTrackingMode() override { return ZDataBundle::GetAllInputTrackingMode(); }
    bool IsInputSourceFlagged(int input) override { return ZDataBundle::IsInputSourceFlagged(input); }
    bool HasInputDataSource(int input) override { return ZDataBundle::HasInputDataSource(input); }
    bool IsInputConnected(int input) override { return ZDataBundle::IsInputConnected(input); }
    bool IsInputEditable(int input) override { return ZDataBundle::IsInputEditable(input); }
    bool IsInputDataSetEditable(int input) override { return ZDataBundle::IsInputDataSetEditable(input); }
    // The range getters share the order minimum, then maximum. Both have the same type, so
    // swapping them compiles without a warning.
    int GetInputDisplayRange(int input, ZDataValue& minimum, ZDataValue& maximum) override
    {
        return ZDataBundle::GetInputDisplayRange(input, minimum, maximum);
    }
    int GetInputDataRange(int input, ZDataValue& minimum, ZDataValue& maximum) override
    {
        return ZDataBundle::GetInputDataRange(input, minimum, maximum);
    }
    // Differs from the other two range getters by its fourth argument, through which the base can
    // report a pending state along with the range.
    int GetInputStatisticsRange(int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending) override
    {
        return ZDataBundle::GetInputStatisticsRange(input, minimum, maximum, pending);
    }
    // Tokens are returned by value, so changing the result does not change the input. The setters
    // are the way to do that.
    ZDataToken GetInputGenericToken(int input, bool resolve) override
    {
        return ZDataBundle::GetInputGenericToken(input, resolve);
    }
    ZDataToken GetInputToken(int input) override { return ZDataBundle::GetInputToken(input); }
    ZDataToken GetInputSourceToken(int input) override { return ZDataBundle::GetInputSourceToken(input); }
    ZDataToken GetInputDataSourceToken(int input) override
    {
        return ZDataBundle::GetInputDataSourceToken(input);
    }
    // The unit goes down as a bare int. A change that follows is announced from the base through
    // the raise operations, not from this call.
    int SetInputUnit(int input, int unit) override { return ZDataBundle::SetInputUnit(input, unit); }
    QString GetInputUnitName(int input) override { return ZDataBundle::GetInputUnitName(input); }
    int GetInputUnit(int input) override { return ZDataBundle::GetInputUnit(input); }
    QString GetInputName(int input, int nameKind, int flags) override
    {
        return ZDataBundle::GetInputName(input, nameKind, flags);
    }
    QString DecorateInputName(int input, const QString& text, int flags) override
    {
        return ZDataBundle::DecorateInputName(input, text, flags);
    }
    QString GetInputUnitText(int input, int flags) override
    {
        return ZDataBundle::GetInputUnitText(input, flags);
    }
    bool GetInputSymbol(int input, ZDataSymbol& symbol) override
    {
        return ZDataBundle::GetInputSymbol(input, symbol);
    }
    int GetInputSmoothing(int input) override { return ZDataBundle::GetInputSmoothing(input); }
    void SetInputNumberFormatter(int input, const ZNumberFormatter& formatter) override
    {
        ZDataBundle::SetInputNumberFormatter(input, formatter);
    }
    ZNumberFormatter GetInputNumberFormatter(int input) override
    {
        return ZDataBundle::GetInputNumberFormatter(input);
    }
    ZNumberFormatter GetInputSourceNumberFormatter(int input) override
    {
        return ZDataBundle::GetInputSourceNumberFormatter(input);
    }
    void ResetInputNumberFormatter(int input) override { ZDataBundle::ResetInputNumberFormatter(input); }
    bool IsInputUsingDefaultNumberFormat(int input) override
    {
        return ZDataBundle::IsInputUsingDefaultNumberFormat(input);
    }
    // Returned by value, which is why the header includes the complete record type and does not
    // just declare it.
    ZStatisticsRecord GetInputStatistics(int input) override
    {
        return ZDataBundle::GetInputStatistics(input);
    }
    void ComputeInputStatistics(int input, QList<ZPhysicalQuantity>& results) override
    {
        ZDataBundle::ComputeInputStatistics(input, results);
    }
    void RequestInputStatistics(int input) override { ZDataBundle::RequestInputStatistics(input); }
    void RestartInputStatistics(int input) override { ZDataBundle::RestartInputStatistics(input); }
    void DisableStatistics() override { ZDataBundle::DisableStatistics(); }
    void SuspendInputStatistics(int input, bool suspend) override
    {
        ZDataBundle::SuspendInputStatistics(input, suspend);
    }
    bool IsInputSingleValue(int input) override { return ZDataBundle::IsInputSingleValue(input); }
    bool IsInputSeriesOrEmpty(int input) override { return ZDataBundle::IsInputSeriesOrEmpty(input); }
    // Takes the value itself, where ShiftInputStartValue takes a difference. Both are doubles, so
    // the compiler does not catch a mix-up.
    int SetInputStartValue(int input, double value) override
    {
        return ZDataBundle::SetInputStartValue(input, value);
    }
    int ShiftInputStartValue(int input, double delta) override
    {
        return ZDataBundle::ShiftInputStartValue(input, delta);
    }
    bool IsInputRawDataEditable(int input) override { return ZDataBundle::IsInputRawDataEditable(input); }
    double GetInputStartValue(int input) override { return ZDataBundle::GetInputStartValue(input); }
    bool IsInputClockTime(int input) override { return ZDataBundle::IsInputClockTime(input); }
    ZDataValue GetInputTimeShift(int input) override { return ZDataBundle::GetInputTimeShift(input); }
    int GetInputDataSourceType(int input) override { return ZDataBundle::GetInputDataSourceType(input); }
    // The source getters that follow return plain pointers exactly as the base gives them. A null
    // is not turned into anything else here, and ownership does not change hands in this layer.
    ZData::ISensorMeasurement* GetInputSensorMeasurement(int input) override
    {
        return ZDataBundle::GetInputSensorMeasurement(input);
    }
    ZData::ICommonCalculationSource* GetInputCalculation(int input) override
    {
        return ZDataBundle::GetInputCalculation(input);
    }
    ZData::IDataMeasurement* GetInputUserEnteredData(int input) override
    {
        return ZDataBundle::GetInputUserEnteredData(input);
    }
    ZData::IDataMeasurement* GetInputMeasurement(int input) override
    {
        return ZDataBundle::GetInputMeasurement(input);
    }
    ZData::ISingleValueDataSource* GetInputSingleValueSource(int input) override
    {
        return ZDataBundle::GetInputSingleValueSource(input);
    }
    ZData::IDataSource* GetInputDataSource(int input) override
    {
        return ZDataBundle::GetInputDataSource(input);
    }
    ZData::IDataRead* GetInputDataRead(int input) override { return ZDataBundle::GetInputDataRead(input); }
    void SaveInput(int input, QDomElement& element) override { ZDataBundle::SaveInput(input, element); }
    void LoadInput(int input, QDomElement& element) override { ZDataBundle::LoadInput(input, element); }
    int ResetInputErrorToSource(int input) override { return ZDataBundle::ResetInputErrorToSource(input); }
    // The side argument of the error functions is passed on unchecked, here and in the functions
    // below.
    double GetInputErrorAtIndex(int input, int index, int side) override
    {
        return ZDataBundle::GetInputErrorAtIndex(input, index, side);
    }
    double GetInputSourceErrorAtIndex(int input, int index, int side) override
    {
        return ZDataBundle::GetInputSourceErrorAtIndex(input, index, side);
    }
    double GetInputErrorAmount(int input, int side) override
    {
        return ZDataBundle::GetInputErrorAmount(input, side);
    }
    // The side comes before the amount. An int converts silently to double and back, so swapped
    // arguments would still compile.
    void SetInputErrorAmount(int input, int side, double amount) override
    {
        ZDataBundle::SetInputErrorAmount(input, side, amount);
    }
    ZDataToken GetInputErrorDataSet(int input, int side) override
    {
        return ZDataBundle::GetInputErrorDataSet(input, side);
    }
    void SetInputErrorDataSet(int input, int side, const ZDataToken& token) override
    {
        ZDataBundle::SetInputErrorDataSet(input, side, token);
    }
    ZDataToken GetInputSourceErrorDataSet(int input, int side) override
    {
        return ZDataBundle::GetInputSourceErrorDataSet(input, side);
    }
    int GetInputSourceAccuracyType(int input) override
    {
        return ZDataBundle::GetInputSourceAccuracyType(input);
    }
    int GetInputAccuracyType(int input) override { return ZDataBundle::GetInputAccuracyType(input); }
    void SetInputAccuracyType(int input, int type) override
    {
        ZDataBundle::SetInputAccuracyType(input, type);
    }
    ZNumberFormatter GetInputErrorNumberFormatter(int input, int side) override
    {
        return ZDataBundle::GetInputErrorNumberFormatter(input, side);
    }
    ZNumberFormatter GetInputErrorNumberFormatterDefault(int input) override
    {
        return ZDataBundle::GetInputErrorNumberFormatterDefault(input);
    }
    // Takes no side, although GetInputErrorNumberFormatter does: the formatter is set for the
    // input as a whole through this call.
    void SetInputErrorNumberFormatter(int input, const ZNumberFormatter& formatter) override
    {
        ZDataBundle::SetInputErrorNumberFormatter(input, formatter);
    }
    void SetInputUsingGlobalDefaultAccuracy(int input, bool use) override
    {
        ZDataBundle::SetInputUsingGlobalDefaultAccuracy(input, use);
    }
    bool IsInputUsingGlobalDefaultAccuracy(int input) override
    {
        return ZDataBundle::IsInputUsingGlobalDefaultAccuracy(input);
    }
    // Like the input changes above, the calls are handed on one for one, without a count in this
    // layer.
    void BeginUpdate() override { ZDataBundle::BeginUpdate(); }
    void EndUpdate() override { ZDataBundle::EndUpdate(); }
    bool GetRowBudget(int maxRows, int& largest, int& total) override
    {
        return ZDataBundle::GetRowBudget(maxRows, largest, total);
    }
    // The signed row count becomes unsigned in the base. A negative value turns into a very large
    // one, -1 into 4294967295, and is then cut to the rows available, so it completes all of them.
    // A ProgressCancelException from the base passes through to the caller.
    void CompleteAlignment(int rows, bool withProgress) override
    {
        ZDataBundle::CompleteAlignment(rows, withProgress);
    }
    bool IsAlignmentComplete() override { return ZDataBundle::IsAlignmentComplete(); }
    int GetLastAlignedRow() override { return ZDataBundle::GetLastAlignedRow(); }
    void DescribeToXml(QXmlStreamWriter& writer, int flags) override
    {
        ZDataBundle::DescribeToXml(writer, flags);
    }
    // Both lists go down whole. Their lengths are not compared here.
    void DescribeBundlesToXml(
        QXmlStreamWriter& writer, const QList<ZData::IDataBundle*>& bundles, const QList<int>& flags) override
    {
        ZDataBundle::DescribeBundlesToXml(writer, bundles, flags);
    }
    void SetSelectionSetId(const QUuid& setId) override { ZDataBundle::SetSelectionSetId(setId); }
    bool SelectionExists(const ZSelection& selection) override
    {
        return ZDataBundle::SelectionExists(selection);
    }
    // The selection functions return a copy of the selection. Editing that copy has no effect
    // until it is handed to UpdateSelection.
    ZSelection SelectAll(int input) override { return ZDataBundle::SelectAll(input); }
    ZSelection SelectValueRange(int input, const ZDataValue& from, const ZDataValue& to) override
    {
        return ZDataBundle::SelectValueRange(input, from, to);
    }
    // Takes a first and a last index, unlike GetInputValues and CheckValueRange, which take a
    // first index and a count. Passing a count as last selects the wrong rows without an error.
    ZSelection SelectIndexRange(int input, int first, int last) override
    {
        return ZDataBundle::SelectIndexRange(input, first, last);
    }
    // Needs the whole selection, while DeleteSelection identifies it by its ID alone.
    void UpdateSelection(int input, const ZSelection& selection, int flags) override
    {
        ZDataBundle::UpdateSelection(input, selection, flags);
    }
    void DeleteSelection(const QUuid& selectionId) override { ZDataBundle::DeleteSelection(selectionId); }
    bool HasSelection() override { return ZDataBundle::HasSelection(); }
    int GetInputSelectedRangeCount(int input) override
    {
        return ZDataBundle::GetInputSelectedRangeCount(input);
    }
    QVector<QPair<int, int>> GetInputSelectedRanges(int input) override
    {
        return ZDataBundle::GetInputSelectedRanges(input);
    }
    // The index comes first and the input second, the reverse of the neighbouring functions. Both
    // are ints, so swapped arguments compile and ask about another cell.
    bool IsIndexSelected(int index, int input) override { return ZDataBundle::IsIndexSelected(index, input); }
    bool HasInputSelectedData(int input) override { return ZDataBundle::HasInputSelectedData(input); }
    QUuid GetSelectionSetId() override { return ZDataBundle::GetSelectionSetId(); }
    int QuerySelection(const ZDataToken& token, const QUuid& selection, int first, int last) override
    {
        return ZDataBundle::QuerySelection(token, selection, first, last);
    }
    // These rows are unsigned, where most row numbers in this class are int. A caller needs
    // uint32_t variables, since an int does not bind to the references.
    void GetSelectableRowSpan(uint32_t& first, uint32_t& last) override
    {
        ZDataBundle::GetSelectableRowSpan(first, last);
    }
    bool GetSelectionMarkStretches(QVector<std::pair<int, int>>& stretches) override
    {
        return ZDataBundle::GetSelectionMarkStretches(stretches);
    }
    // The bool is the answer to the call and the vector its output. The vector is not emptied here
    // first, so a caller that reuses one should not count on this layer for that.
    bool GetSelectedRowStretches(QVector<std::pair<int, int>>& rows) override
    {
        return ZDataBundle::GetSelectedRowStretches(rows);
    }
    bool HasChangesUnderWay() override { return ZDataBundle::HasChangesUnderWay(); }
    void SetUseOwnSelectionSet(bool own) override { ZDataBundle::SetUseOwnSelectionSet(own); }
    bool GetUseOwnSelectionSet() override { return ZDataBundle::GetUseOwnSelectionSet(); }
    int RefreshSelections() override { return ZDataBundle::RefreshSelections(); }
    void SetBurstMode(int mode) override { ZDataBundle::SetBurstMode(mode); }
    int GetBurstMode() override { return ZDataBundle::GetBurstMode(); }
    void Open() override { ZDataBundle::Open(); }
    int GetInputSelectionCount(int input) override { return ZDataBundle::GetInputSelectionCount(input); }
    // The result has two parts: the returned int and the blocked flag. The flag has no default
    // here, so it should be set before the call if it is read in every case.
    int CheckValueRange(int input, int first, int count, bool& blocked) override
    {
        return ZDataBundle::CheckValueRange(input, first, count, blocked);
    }
    ZData::IDataInfo* GetInputDataInfo(int input) override { return ZDataBundle::GetInputDataInfo(input); }
    bool CanOffsetInput(int input) override { return ZDataBundle::CanOffsetInput(input); }
    double GetInputOffset(int input) override { return ZDataBundle::GetInputOffset(input); }
    // Takes a difference, while GetInputOffset returns the offset. Passing the wanted offset
    // itself is right only when the present one is zero.
    int OffsetInput(int input, double delta) override { return ZDataBundle::OffsetInput(input, delta); }
    void SetInputErrorBarsVisible(int input, bool visible) override
    {
        ZDataBundle::SetInputErrorBarsVisible(input, visible);
    }
    bool IsInputErrorBarsVisible(int input) override { return ZDataBundle::IsInputErrorBarsVisible(input); }
    int SetInputStatisticsOption(int input, int option) override
    {
        return ZDataBundle::SetInputStatisticsOption(input, option);
    }

    // First decides whether the values known so far still hold, then raises. The note does not
    // depend on suppression or handlers, so changes made while events are held back are not lost
    // to whoever relies on it.
    void RaiseBundleDataChanged(ZData::ZBundleDataChangedEventArgs& args) override
    {
        // Only selection marks, or rows appended as they came (not aligned again after an edit).
        const bool marks = args.mChangeType == ZData::ChangeAttributeSelection;
        // An edit in the source can reach the bundle as appended rows, because the rows are
        // aligned again after it. The source change type is what tells that case from real growth.
        const bool edited = args.mSourceChangeType == ZData::ChangeModified
            || args.mSourceChangeType == ZData::ChangeInserted
            || args.mSourceChangeType == ZData::ChangeDeleted;
        // Appended rows with a modified source are noted, and appended rows without an edit are
        // not. A change of selection marks is not noted, whatever its source type says, since
        // marks leave the values alone.
        if (!marks && (args.mChangeType != ZData::ChangeAppended || edited))
            this->NoteValuesChanged();
        RaiseUnlessSuppressed(this->BundleDataChanged, args);
    }
    // Not subject to suppression, so the steps of CompleteAlignment reach a progress display even
    // while other events are held back. Nothing is caught here, which lets a cancel raised during
    // a step get back to the completion.
    void RaiseProgress(ZData::ZProgressEventArgs& args) override { RaiseEvent(this->Progress, args); }
    // The note is made before the event so that a handler reading values in response does not meet
    // results from before the change. The raises below that call NoteValuesChanged keep the same
    // order.
    void RaiseInputSourceUnitChanged(ZData::ZInputUnitChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseUnlessSuppressed(this->InputSourceUnitChanged, args);
    }
    void RaiseInputUnitChanged(ZData::ZInputUnitChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseUnlessSuppressed(this->InputUnitChanged, args);
    }
    // Raises InputDataSetTracked, so the operation and its event have different names. Like the
    // other data set and data source raises, it goes out even while events are suppressed; only
    // the unit changes above are held back.
    void RaiseInputDataSetSwitched(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSetTracked, args);
    }
    void RaiseInputDataSetDeleted(ZData::ZInputDataSetDeletedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSetDeleted, args);
    }
    void RaiseInputDataSetRestored(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSetRestored, args);
    }
    void RaiseInputDataSourceChanged(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceChanged, args);
    }
    // The matching event is InputDataSourceDisconnected. InputDataSourceDeleted is a separate
    // event with its own raise operation, and a listener interested in both has to attach to both.
    void RaiseInputDataSourceRemoved(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceDisconnected, args);
    }
    void RaiseInputDataSetChanged(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSetChanged, args);
    }
    // Raises InputDataSetDisconnected, the counterpart for data sets. Deletion of a data set goes
    // through RaiseInputDataSetDeleted instead.
    void RaiseInputDataSetRemoved(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSetDisconnected, args);
    }
    void RaiseInputDataSourceDeleted(ZData::ZInputDataSourceDeletedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceDeleted, args);
    }
    void RaiseInputDataSourceRestored(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceRestored, args);
    }
    void RaiseInputDataSourceTypeChanging(ZData::ZInputDataSourceTypeChangingEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceTypeChanging, args);
    }
    // Raises InputDataSourceConnected. It takes the same argument type as the changed, removed and
    // restored raises, so the compiler does not notice if one is called in place of another.
    void RaiseInputDataSourceNotified(ZData::ZInputDataSourceChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceConnected, args);
    }
    void RaiseInputDataSourceReplaced(ZData::ZInputDataSourceReplacedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSourceReplaced, args);
    }
    // Raises InputDataSetConnected, again with an argument type shared with other data set raises.
    void RaiseInputDataSetNotified(ZData::ZInputDataSetChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseEvent(this->InputDataSetConnected, args);
    }
    // Makes no note of changed values: statistics are derived from the values and do not alter
    // them. Suppression applies, so a listener that needs them afterwards has to ask again.
    void RaiseStatisticsChanged(ZData::ZDataStatsEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->DataStatsChanged, args);
    }
    // A formatter affects how a number is written, not the number, so no note is made here either.
    void RaiseInputNumberFormatterChanged(ZData::ZInputNumberFormatterChangedEventArgs& args) override
    {
        RaiseUnlessSuppressed(this->InputNumberFormatterChanged, args);
    }
    // An adapter stands between the source and the rows, so this counts as a change of values. The
    // note is made even when the event itself is suppressed.
    void RaiseInputAdapterChanged(ZData::ZInputAdapterChangedEventArgs& args) override
    {
        this->NoteValuesChanged();
        RaiseUnlessSuppressed(this->InputAdapterChanged, args);
    }
    // Neither noted as a value change nor held back by suppression.
    void RaiseErrorOptionsChanged(ZData::ZErrorOptionsChangedEventArgs& args) override
    {
        RaiseEvent(this->ErrorOptionsChanged, args);
    }
    // Carries a result to whoever asked for it, so suppression does not apply.
    void RaiseInterpolatedValues(ZData::ZInterpolatedValuesResultArgs& args) override
    {
        RaiseEvent(this->InterpolatedValuesResult, args);
    }

    // The apply operations take their arguments by value, so a handler works on a copy and cannot
    // alter what the queued task holds. They ignore suppression, and a selection change reaches
    // its listeners even while data events are held back.
    void ApplySelectionAdded(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied1, args);
    }
    // Has its own argument type because a copy into ZSelectionEventArgs would cut off the summary.
    // That is why RunAttributeTask casts to the updated type before it calls this.
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args) override
    {
        RaiseEvent(this->SelectionUpdated, args);
    }
    // Raises SelectionApplied3. Updates have a named event instead of a number, so the numbered
    // events go from 1 to 3.
    void ApplySelectionActivated(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied3, args);
    }
    // Reached from RunAttributeTask only for a withdrawn task; the same code on an applied task is
    // ignored there.
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied4, args);
    }
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs args) override
    {
        RaiseEvent(this->SelectionApplied5, args);
    }

private:
    // Args is deduced from the event and from the argument, and the two must agree exactly, so
    // arguments that do not fit the event fail to compile. Handlers get the caller's own object by
    // reference, and what they write into it can be read after the raise.
    template <typename Args> void RaiseEvent(ZEvent<ZData::IDataBundle&, Args&>& event, Args& args)
    {
        if (event.HandlerCount() > 0)
            event.Raise(static_cast<ZData::IDataBundle&>(*this), args);
    }
    // A suppressed event is dropped and not stored for later. The test is made at the moment of
    // the raise, so ending the suppression does not bring back what was missed.
    template <typename Args> void RaiseUnlessSuppressed(ZEvent<ZData::IDataBundle&, Args&>& event, Args& args)
    {
        if (!AreEventsSuppressed())
            RaiseEvent(event, args);
    }
};
