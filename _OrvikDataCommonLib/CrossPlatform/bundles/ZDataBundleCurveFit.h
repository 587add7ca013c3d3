/*
 * Gives a curve fit the full shape of a bundle: a small working part, the fit calls and
 * GetDependentValueAt, reaches the engine in mCurveFit, and the rest of a wide interface is
 * answered with constants or empty bodies. The stubs follow a pattern: operations that return a
 * code report an error, calls that would yield an input index return -1, queries say no or zero,
 * and void operations do nothing. Code that handles this bundle through the common interface must
 * check return codes, because the stubs do not write their output arguments.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleCurveFit.h"

#include <memory>

// A forward declaration is enough here because the constructor and destructor are defined in the
// source file, where ZCurveFit is complete; unique_ptr needs the full type to delete the engine.
class ZCurveFit;

// The bundle that stands for one curve fit of a two-column bundle's rows. It has no inputs and no
// rows: its fit engine (ZCurveFit) fits on a worker thread, and a renderer draws the curve by asking
// GetDependentValueAt at the x values it needs. A finished fit raises BundleDataChanged with reason
// ReasonCurveFitComplete after CurveFitBundleProgress. The curve-fit display item makes it through
// the repository, gives it a source and starts its fits; nothing of it is saved. Main thread only.
class ZDataBundleCurveFit : public ZDataBundleRaising<ZData::IDataBundleCurveFit>
{
public:
    explicit ZDataBundleCurveFit(ZData::IDataBundleOwner* owner);
    // The engine goes first: a fit under way is cancelled and its notifications are dropped.
    ~ZDataBundleCurveFit() override;

    int GetBundleKind() override { return CurveFitKind; }

    // The fit.
    void SetSourceBundle(ZData::IDataBundle2D* source) override;
    // Takes the name from input 0 of the source bundle, since this bundle has no inputs of its
    // own; it is empty when there is no source or no data source behind that input.
    QString GetIndependentSymbolName() override;
    void SetFitFunction(ZData::IDataCurveFitFunction* function) override;
    void SetParameters(const QVector<ZCurveFitParameter>& parameters) override;
    void SetParametersAndStatus(const QVector<ZCurveFitParameter>& parameters, int status) override;
    QVector<ZCurveFitParameter> GetParameters() override;
    // Mapped to the engine's placeholder setting: marked points here are what ZCurveFit calls
    // placeholders. Without an engine the answer is false.
    bool GetSkipMarkedPoints() override;
    void SetSkipMarkedPoints(bool skip) override;
    void SetFitPatience(int patience) override;
    int GetFitPatience() override;
    int GetFitStatus() override;
    // This and GetCorrelation return 0.0 without an engine, so a zero alone does not prove a
    // perfect fit or a lack of correlation.
    double GetMeanSquaredError() override;
    double GetCorrelation() override;
    int GetNumberOfParameters() override;
    int GetFitType() override;
    // Asks the engine for the id directly rather than through the source pointer, and gives a null
    // QUuid without an engine.
    QUuid GetSourceBundleId() override;
    // The column number is passed to the source bundle as an input index, so it must be valid
    // there; it does not refer to an input of this bundle.
    double GetSourceTimeShift(int column) override;
    void CancelFit() override;
    bool IsFitRunning() override;
    void StartFit() override;
    void NotifyFitComplete() override;
    void NotifyFitProgress(int progress) override;

    // The two-column face: the fitted curve and nothing else.
    int GetDependentValueAt(const ZDataValue& x, ZDataValue& y) override;
    // Zero rows keeps row loops from starting, which matches the index reads below that refuse
    // whatever index they get.
    int GetNumberOfValidRows() override { return 0; }
    int GetDataAtIndex2D(int, QVariant&, QVariant&) override { return ZData::InvalidOperation; }
    int GetRawDataAtIndex2D(int, ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    int GetRawDataRange2D(int, int&, QVector<ZDataValue>&, QVector<ZDataValue>&) override
    {
        return ZData::InvalidOperation;
    }
    int GetLastRawData2D(ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    int CreateSnapshot(QUuid&, int, const QString&) override { return ZData::InvalidOperation; }
    // Exclusion, inclusion, deletion and appending act on stored rows. With no rows there is
    // nothing to change, so these calls and their undo forms report InvalidOperation.
    int ExcludeSelectedData() override { return ZData::InvalidOperation; }
    int UndoLastExclusion() override { return ZData::InvalidOperation; }
    int IncludeSelectedData() override { return ZData::InvalidOperation; }
    int IncludeAllData() override { return ZData::InvalidOperation; }
    int UndoLastInclusion() override { return ZData::InvalidOperation; }
    int DeleteSelectedData() override { return ZData::InvalidOperation; }
    int DeleteExcludedData() override { return ZData::InvalidOperation; }
    int DeleteExcludedSelectedData() override { return ZData::InvalidOperation; }
    int UndoLastDeletion() override { return ZData::InvalidOperation; }
    int AppendDataPoint(const ZDataValue&, const ZDataValue&) override { return ZData::InvalidOperation; }
    int AppendDataPoints(const QVector<ZDataValue>&, const QVector<ZDataValue>&) override
    {
        return ZData::InvalidOperation;
    }
    int UndoAppendData() override { return ZData::InvalidOperation; }
    int DeletePredictionDataSet() override { return ZData::InvalidOperation; }
    int GetLatestRawData2D(ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    bool HasUniformXSpacing() override { return false; }
    bool HasRecordedDataOnly() override { return false; }
    bool HasNoDataParameterInput() override { return false; }
    bool HasExcludedData() override { return false; }
    bool HasExcludedSelection() override { return false; }
    bool HasIncludedSelectedData() override { return false; }
    // Goes with HasUniformXSpacing being false: 0.0 is no usable step, so code must ask that first
    // and not divide by this value.
    double GetXSpacing() override { return 0.0; }
    int BindNaturalIndependentInput() override { return -1; }
    // No interpolation is started, and RaiseInterpolatedValues is empty too, so no result event
    // follows; curve values come from GetDependentValueAt instead.
    void StartInterpolation(int, const ZDataValue&, int) override { }
    void CancelInterpolation() override { }
    void SetStopTimeResetMode(int) override { }
    int GetStopTimeResetMode() override { return 0; }
    void FindNearestPoint(double, double, double, double, bool) override { }
    void CancelFindNearestPoint() override { }
    // This and MakeValueSelections leave both selections as the caller passed them, so they must
    // be initialized before the call.
    void MakeSelectAllSelections(ZSelection&, ZSelection&) override { }
    void MakeValueSelections(int, const ZDataValue&, const ZDataValue&, ZSelection&, int, const ZDataValue&,
        const ZDataValue&, ZSelection&) override
    {
    }
    void SetSelections(int, const ZSelection&, int, const ZSelection&, bool) override { }
    void RemoveSelections(const QUuid&, const QUuid&) override { }
    void RemoveSelection(const ZSelection&) override { }
    void CreatePredictionDataSet() override { }
    void RestorePredictionDataSet() override { }
    // No index can be in range when there are no inputs, hence InputIndexInvalid rather than the
    // InvalidOperation used for row operations.
    int SetInputStringAtIndex(int, int, const QString&, int) override { return ZData::InputIndexInvalid; }
    int SetInputDataAtIndex(int, int, const ZDataValue&, int) override { return ZData::InputIndexInvalid; }

    // The bundle face of a bundle without inputs that writes and reads no keys.
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    // With no inputs this is false, not vacuously true, so code that waits for valid inputs does
    // not treat the bundle as ready.
    bool AreAllInputsValid() override { return false; }
    bool IsAnyInputCollecting() override { return false; }
    bool IsAnyInputInReplay() override { return false; }
    bool IsInputTracking(int) override { return false; }
    bool HasInputDataSource(int) override { return false; }
    bool IsInputConnected(int) override { return false; }
    bool HasSelection() override { return false; }
    int GetAlignmentMode() override { return 0; }
    int GetInputTrackingMode(int) override { return 0; }
    int GetAllInputTrackingMode() override { return 0; }
    int GetInputSelectedRangeCount(int) override { return 0; }
    int GetBurstMode() override { return 0; }
    int AddInput(const ZDataToken&) override { return -1; }
    int GetInputStatisticsRange(int, ZDataValue&, ZDataValue&, bool&) override
    {
        return ZData::InvalidOperation;
    }
    int SetInputUnit(int, int) override { return ZData::InvalidOperation; }
    ZStatisticsRecord GetInputStatistics(int) override { return ZStatisticsRecord(); }
    QVector<QPair<int, int>> GetInputSelectedRanges(int) override { return {}; }
    // The three selection calls are defined in the source file, which keeps the EmptySelection
    // header out of this one.
    ZSelection SelectAll(int) override;
    ZSelection SelectValueRange(int, const ZDataValue&, const ZDataValue&) override;
    ZSelection SelectIndexRange(int, int, int) override;
    void SetAlignmentMode(int) override { }
    void BeginInputChanges() override { }
    void EndInputChanges(bool) override { }
    void RemoveInput(int) override { }
    // Inputs cannot be attached through this or the calls around it; the data to fit comes in
    // through SetSourceBundle.
    void SetInput(int, const ZDataToken&) override { }
    void ClearInput(int) override { }
    void SetInputDataSource(int, const QUuid&) override { }
    void SetInputDataSet(int, const QUuid&) override { }
    void UnlockInput(int) override { }
    void LockInput(int) override { }
    void SetInputTrackingMode(int, int) override { }
    void SetAllInputTrackingMode(int) override { }
    void ComputeInputStatistics(int, QList<ZPhysicalQuantity>&) override { }
    void SetSelectionSetId(const QUuid&) override { }
    void UpdateSelection(int, const ZSelection&, int) override { }
    void DeleteSelection(const QUuid&) override { }
    void SetBurstMode(int) override { }

    // Only BundleDataChanged (and BundleDeleted) go out of this kind.
    void RaiseProgress(ZData::ZProgressEventArgs&) override { }
    // The empty overrides from here on cut off input and statistics events at this class, so
    // calling them has no effect and no listener hears of it.
    void RaiseInputSourceUnitChanged(ZData::ZInputUnitChangedEventArgs&) override { }
    void RaiseInputUnitChanged(ZData::ZInputUnitChangedEventArgs&) override { }
    void RaiseInputDataSetSwitched(ZData::ZInputDataSetChangedEventArgs&) override { }
    void RaiseInputDataSetDeleted(ZData::ZInputDataSetDeletedEventArgs&) override { }
    void RaiseInputDataSetRestored(ZData::ZInputDataSetChangedEventArgs&) override { }
    void RaiseInputDataSourceChanged(ZData::ZInputDataSourceChangedEventArgs&) override { }
    void RaiseInputDataSourceRemoved(ZData::ZInputDataSourceChangedEventArgs&) override { }
    void RaiseInputDataSetChanged(ZData::ZInputDataSetChangedEventArgs&) override { }
    void RaiseInputDataSetRemoved(ZData::ZInputDataSetChangedEventArgs&) override { }
    void RaiseInputDataSourceDeleted(ZData::ZInputDataSourceDeletedEventArgs&) override { }
    void RaiseInputDataSourceRestored(ZData::ZInputDataSourceChangedEventArgs&) override { }
    void RaiseInputDataSourceTypeChanging(ZData::ZInputDataSourceTypeChangingEventArgs&) override { }
    void RaiseInputDataSourceNotified(ZData::ZInputDataSourceChangedEventArgs&) override { }
    void RaiseInputDataSourceReplaced(ZData::ZInputDataSourceReplacedEventArgs&) override { }
    void RaiseInputDataSetNotified(ZData::ZInputDataSetChangedEventArgs&) override { }
    void RaiseStatisticsChanged(ZData::ZDataStatsEventArgs&) override { }
    void RaiseInputNumberFormatterChanged(ZData::ZInputNumberFormatterChangedEventArgs&) override { }
    void RaiseInputAdapterChanged(ZData::ZInputAdapterChangedEventArgs&) override { }
    void RaiseErrorOptionsChanged(ZData::ZErrorOptionsChangedEventArgs&) override { }
    void RaiseInterpolatedValues(ZData::ZInterpolatedValuesResultArgs&) override { }
    // Selection events are taken by value and discarded, so they leave no state behind and
    // HasSelection can stay a constant false.
    void ApplySelectionAdded(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs) override { }
    void ApplySelectionActivated(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs) override { }

private:
    // Sole owner of the engine, set in the constructor and cleared only in the destructor. The
    // engine is given a pointer back to this bundle, so it must not outlive it.
    std::unique_ptr<ZCurveFit> mCurveFit;
};
