#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"

// What the two analysis bundles (FFT and histogram) share beside the common raise operations: their
// rows are computed, so the two-column operations that edit, exclude, include, delete, predict or
// interpolate answer InvalidOperation or do nothing, and the two columns are written as the base
// writes any input. Face is a ZData::IDataBundle2D. Main thread only.
// InputIndexInvalid without the column, InvalidIndex for a negative index; else the column's answer to
// the text (value null) or the value, the further argument its independent value.
int WriteAnalysisColumn(
    ZDataInput* column, int index, const QVariant& text, const ZDataValue* value, int further);

template <typename Face> class ZAnalysisBundleRaising : public ZDataBundleRaising<Face>
{
public:
    using ZDataBundleRaising<Face>::ZDataBundleRaising;

    int GetDependentValueAt(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    void StartInterpolation(int, const ZDataValue&, int) override { }
    void CancelInterpolation() override { }
    void SetStopTimeResetMode(int) override { }
    int GetStopTimeResetMode() override { return 0; }
    bool HasUniformXSpacing() override { return true; }
    int BindNaturalIndependentInput() override { return 0; }
    int ExcludeSelectedData() override { return ZData::InvalidOperation; }
    int UndoLastExclusion() override { return ZData::InvalidOperation; }
    bool HasRecordedDataOnly() override { return false; }
    bool HasNoDataParameterInput() override { return false; }
    bool HasExcludedData() override { return false; }
    bool HasExcludedSelection() override { return false; }
    bool HasIncludedSelectedData() override { return false; }
    int IncludeSelectedData() override { return ZData::InvalidOperation; }
    int IncludeAllData() override { return ZData::InvalidOperation; }
    int UndoLastInclusion() override { return ZData::InvalidOperation; }
    int DeleteSelectedData() override { return ZData::InvalidOperation; }
    int DeleteExcludedData() override { return ZData::InvalidOperation; }
    int DeleteExcludedSelectedData() override { return ZData::InvalidOperation; }
    int UndoLastDeletion() override { return ZData::InvalidOperation; }
    void CreatePredictionDataSet() override { }
    int AppendDataPoint(const ZDataValue&, const ZDataValue&) override { return ZData::InvalidOperation; }
    int AppendDataPoints(const QVector<ZDataValue>&, const QVector<ZDataValue>&) override
    {
        return ZData::InvalidOperation;
    }
    int UndoAppendData() override { return ZData::InvalidOperation; }
    int DeletePredictionDataSet() override { return ZData::InvalidOperation; }
    void RestorePredictionDataSet() override { }
    int GetLatestRawData2D(ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    int AddInput(const ZDataToken&) override { return -1; }
    void RemoveInput(int) override { }
    void BeginInputChanges() override { }
    void EndInputChanges(bool) override { }
    void ComputeInputStatistics(int, QList<ZPhysicalQuantity>&) override { }

    // A value written into one of the two columns, as the two-column bundle writes its own.
    int SetInputStringAtIndex(int column, int index, const QString& text, int further) override
    {
        return WriteAnalysisColumn(this->GetInputAt(column), index, QVariant(text), nullptr, further);
    }
    int SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further) override
    {
        return WriteAnalysisColumn(this->GetInputAt(column), index, QVariant(), &value, further);
    }
};
