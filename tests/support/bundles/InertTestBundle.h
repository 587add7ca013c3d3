#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <limits>

// A bundle face whose every operation answers as for a bad input number: nothing connected, nothing
// selected, status InputIndexInvalid. Test doubles derive from it and answer the few operations
// their test reads. Face is IDataBundle or an interface derived from it.
template <typename Face = ZData::IDataBundle> class InertTestBundleOf : public Face
{
public:
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    QUuid GetEUID() override { return QUuid(); }
    bool IsEmpty() override { return true; }
    bool AreAllInputsValid() override { return true; }
    int GetAlignmentMode() override { return 0; }
    void SetAlignmentMode(int) override { }
    int GetAlignmentCursorMode() override { return 1; }
    void SetAlignmentCursorMode(int) override { }
    int GetGenericTokenMode() override { return 1; }
    void SetGenericTokenMode(int) override { }
    bool HasInputMatching(const ZDataToken&, int) override { return false; }
    int ResolveTokenUnit(const ZDataToken&) override { return 0; }
    int SetAllInputLocked(bool) override { return 0; }
    bool IsAllInputTrackingLatest() override { return true; }
    void SetTrackNewDataSets(bool) override { }
    void SetAuxiliaryFlag(bool) override { }
    void SetTrackOnlyTaggedDataSets(bool) override { }
    bool GetTrackNewDataSets() override { return true; }
    bool GetAuxiliaryFlag() override { return true; }
    bool IsLiveChange() override { return false; }
    bool IsPreviewEndedChange() override { return false; }
    void SetDataDisconnected(bool) override { }
    bool IsDataDisconnected() override { return false; }
    void SetPreviewAdapterType(int) override { }
    int GetPreviewAdapterType() override { return 0; }
    void SetPreviewEnabled(bool) override { }
    bool IsPreviewEnabled() override { return false; }
    void SetPreviewWithTimeInput(bool) override { }
    bool GetPreviewWithTimeInput() override { return true; }
    void SetSeparateSegments(bool) override { }
    bool GetSeparateSegments() override { return false; }
    bool IsAnyInputCollecting() override { return false; }
    bool IsAnyInputInReplay() override { return false; }
    int GetInputValueAtIndex(int, int, QVariant&) override { return ZData::InputIndexInvalid; }
    int GetInputRawValueAtIndex(int, int, ZDataValue&) override { return ZData::InputIndexInvalid; }
    int GetInputValues(int, int, int, QVector<QVariant>&) override { return ZData::InputIndexInvalid; }
    int GetInputRawValues(int, int, int, QVector<ZDataValue>&) override { return ZData::InputIndexInvalid; }
    int GetInputRawValueWithFlag(int, int, ZDataValue&, bool&) override { return ZData::InputIndexInvalid; }
    int GetNumberOfRows() override { return 0; }
    int GetInputNumberOfValues(int) override { return 0; }
    int GetInputRowForValue(int, const ZDataValue&, bool, ZDataValue&, QVariant&, int&, bool&) override
    {
        return ZData::InputIndexInvalid;
    }
    void BeginInputChanges() override { }
    void EndInputChanges(bool) override { }
    int AddInput(const ZDataToken&) override { return -1; }
    void RemoveInput(int) override { }
    int GetNumberOfInputs() override { return 0; }
    void SetInput(int, const ZDataToken&) override { }
    void ClearInput(int) override { }
    int AddInputAdapter(int, ZDataAdapter*) override { return GetNumberOfInputs(); }
    bool SetInputAdapter(int, const ZAdapterSetting&) override { return false; }
    bool GetInputAdapter(int, int, ZAdapterSetting&) override { return false; }
    void SetInputDataSource(int, const QUuid&) override { }
    void SetInputDataSet(int, const QUuid&) override { }
    bool IsInputEmpty(int) override { return true; }
    bool IsInputValid(int) override { return true; }
    void UnlockInput(int) override { }
    void LockInput(int) override { }
    bool IsInputTracking(int) override { return false; }
    void SetInputTrackingMode(int, int) override { }
    int GetInputTrackingMode(int) override { return 0; }
    void SetAllInputTrackingMode(int) override { }
    int GetAllInputTrackingMode() override { return 3; }
    bool IsInputSourceFlagged(int) override { return false; }
    bool HasInputDataSource(int) override { return false; }
    bool IsInputConnected(int) override { return false; }
    bool IsInputEditable(int) override { return false; }
    bool IsInputDataSetEditable(int) override { return false; }
    int GetInputDisplayRange(int, ZDataValue&, ZDataValue&) override { return ZData::InputIndexInvalid; }
    int GetInputDataRange(int, ZDataValue&, ZDataValue&) override { return ZData::InputIndexInvalid; }
    int GetInputStatisticsRange(int, ZDataValue&, ZDataValue&, bool&) override
    {
        return ZData::InputIndexInvalid;
    }
    ZDataToken GetInputGenericToken(int, bool) override { return ZDataToken(); }
    ZDataToken GetInputToken(int) override { return ZDataToken(); }
    ZDataToken GetInputSourceToken(int) override { return ZDataToken(); }
    ZDataToken GetInputDataSourceToken(int) override { return ZDataToken(); }
    int SetInputUnit(int, int) override { return ZData::InputIndexInvalid; }
    QString GetInputUnitName(int) override { return QString(); }
    int GetInputUnit(int) override { return -1; }
    QString GetInputName(int, int, int) override { return QString(); }
    QString DecorateInputName(int, const QString& text, int) override { return text; }
    QString GetInputUnitText(int, int) override { return QString(); }
    bool GetInputSymbol(int, ZDataSymbol&) override { return false; }
    int GetInputSmoothing(int) override { return 0; }
    void SetInputNumberFormatter(int, const ZNumberFormatter&) override { }
    ZNumberFormatter GetInputNumberFormatter(int) override { return ZNumberFormatter(); }
    ZNumberFormatter GetInputSourceNumberFormatter(int) override { return ZNumberFormatter(); }
    void ResetInputNumberFormatter(int) override { }
    bool IsInputUsingDefaultNumberFormat(int) override { return false; }
    ZStatisticsRecord GetInputStatistics(int) override { return ZStatisticsRecord(); }
    void ComputeInputStatistics(int, QList<ZPhysicalQuantity>&) override { }
    void RequestInputStatistics(int) override { }
    void RestartInputStatistics(int) override { }
    void DisableStatistics() override { }
    void SuspendInputStatistics(int, bool) override { }
    bool IsInputSingleValue(int) override { return false; }
    bool IsInputSeriesOrEmpty(int) override { return false; }
    int SetInputStartValue(int, double) override { return ZData::InputIndexInvalid; }
    int ShiftInputStartValue(int, double) override { return ZData::InputIndexInvalid; }
    bool IsInputRawDataEditable(int) override { return false; }
    double GetInputStartValue(int) override { return std::numeric_limits<double>::quiet_NaN(); }
    bool IsInputClockTime(int) override { return false; }
    ZDataValue GetInputTimeShift(int) override { return ZDataValue(); }
    int GetInputDataSourceType(int) override { return 0; }
    ZData::ISensorMeasurement* GetInputSensorMeasurement(int) override { return nullptr; }
    ZData::ICommonCalculationSource* GetInputCalculation(int) override { return nullptr; }
    ZData::IDataMeasurement* GetInputUserEnteredData(int) override { return nullptr; }
    ZData::IDataMeasurement* GetInputMeasurement(int) override { return nullptr; }
    ZData::ISingleValueDataSource* GetInputSingleValueSource(int) override { return nullptr; }
    ZData::IDataSource* GetInputDataSource(int) override { return nullptr; }
    ZData::IDataRead* GetInputDataRead(int) override { return nullptr; }
    void SaveInput(int, QDomElement&) override { }
    void LoadInput(int, QDomElement&) override { }
    int ResetInputErrorToSource(int) override { return ZData::InputIndexInvalid; }
    double GetInputErrorAtIndex(int, int, int) override { return 0.0; }
    double GetInputSourceErrorAtIndex(int, int, int) override { return 0.0; }
    double GetInputErrorAmount(int, int) override { return 0.0; }
    void SetInputErrorAmount(int, int, double) override { }
    ZDataToken GetInputErrorDataSet(int, int) override { return ZDataToken(); }
    void SetInputErrorDataSet(int, int, const ZDataToken&) override { }
    ZDataToken GetInputSourceErrorDataSet(int, int) override { return ZDataToken(); }
    int GetInputSourceAccuracyType(int) override { return 0; }
    int GetInputAccuracyType(int) override { return 0; }
    void SetInputAccuracyType(int, int) override { }
    ZNumberFormatter GetInputErrorNumberFormatter(int, int) override { return ZNumberFormatter(); }
    ZNumberFormatter GetInputErrorNumberFormatterDefault(int) override { return ZNumberFormatter(); }
    void SetInputErrorNumberFormatter(int, const ZNumberFormatter&) override { }
    void SetInputUsingGlobalDefaultAccuracy(int, bool) override { }
    bool IsInputUsingGlobalDefaultAccuracy(int) override { return false; }
    void BeginUpdate() override { }
    void EndUpdate() override { }
    bool GetRowBudget(int, int&, int&) override { return false; }
    void CompleteAlignment(int, bool) override { }
    bool IsAlignmentComplete() override { return true; }
    int GetLastAlignedRow() override { return -1; }
    void DescribeToXml(QXmlStreamWriter&, int) override { }
    void DescribeBundlesToXml(
        QXmlStreamWriter&, const QList<ZData::IDataBundle*>&, const QList<int>&) override
    {
    }
    void SetSelectionSetId(const QUuid&) override { }
    bool SelectionExists(const ZSelection&) override { return false; }
    ZSelection SelectAll(int) override { return ZSelection(); }
    ZSelection SelectValueRange(int, const ZDataValue&, const ZDataValue&) override { return ZSelection(); }
    ZSelection SelectIndexRange(int, int, int) override { return ZSelection(); }
    void UpdateSelection(int, const ZSelection&, int) override { }
    void DeleteSelection(const QUuid&) override { }
    bool HasSelection() override { return false; }
    int GetInputSelectedRangeCount(int) override { return 0; }
    QVector<QPair<int, int>> GetInputSelectedRanges(int) override { return {}; }
    bool IsIndexSelected(int, int) override { return false; }
    bool HasInputSelectedData(int) override { return false; }
    QUuid GetSelectionSetId() override { return QUuid(); }
    int QuerySelection(const ZDataToken&, const QUuid&, int, int) override { return 0; }
    void SetUseOwnSelectionSet(bool) override { }
    bool GetUseOwnSelectionSet() override { return false; }
    int RefreshSelections() override { return 0; }
    void SetBurstMode(int) override { }
    int GetBurstMode() override { return 0; }
    int GetBundleKind() override { return -1; }
    void Open() override { }
    int GetInputSelectionCount(int) override { return 0; }
    int CheckValueRange(int, int, int, bool& blocked) override
    {
        blocked = true;
        return 0;
    }
};

using InertTestBundle = InertTestBundleOf<>;
