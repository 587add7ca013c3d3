#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

class QString;

namespace ZData {
// The face of the bundle of x-y rows: column 0 is the independent variable (x), column 1 the
// dependent variable (y). A both-reads result is 0 unless both column reads fail, then the y read's
// code. A column of 2 or more, or below 0, answers InputIndexInvalid where a code is returned and
// does nothing otherwise.
class IDataBundle2D : public IDataBundle
{
public:
    ~IDataBundle2D() override = default;

    // Reads.
    // The smaller of the two columns' counts of valid values.
    virtual int GetNumberOfValidRows() = 0;
    virtual int GetDataAtIndex2D(int row, QVariant& x, QVariant& y) = 0;
    virtual int GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y) = 0;
    // Up to count rows from first, count cut to the rows both columns hold and then to what both
    // reads delivered; InvalidIndex when first is not below the shorter column's count.
    virtual int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) = 0;
    // The y column evaluated at the independent value x.
    virtual int GetDependentValueAt(const ZDataValue& x, ZDataValue& y) = 0;
    virtual int GetLastRawData2D(ZDataValue& x, ZDataValue& y) = 0;
    // Interpolates y against x; the column only gates the call.
    virtual void StartInterpolation(int mode, const ZDataValue& options, int column) = 0;
    virtual void CancelInterpolation() = 0;
    // Writes into a column's data set; the further argument goes on unchanged.
    virtual int SetInputStringAtIndex(int column, int index, const QString& text, int further) = 0;
    virtual int SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further) = 0;
    virtual void SetStopTimeResetMode(int mode) = 0;
    virtual int GetStopTimeResetMode() = 0;
    // The x column's data set spaces its independent values evenly and no adapter changes that.
    virtual bool HasUniformXSpacing() = 0;
    virtual double GetXSpacing() = 0;
    // Binds the column without a source to the natural independent variable of the other; the bound
    // input's number, -1 when nothing was bound.
    virtual int BindNaturalIndependentInput() = 0;
    // Snapshots the columns that are not independent variables into new data sets.
    virtual int CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern) = 0;

    // Nearest points and selections.
    virtual void FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag) = 0;
    virtual void CancelFindNearestPoint() = 0;
    virtual void MakeSelectAllSelections(ZSelection& x, ZSelection& y) = 0;
    virtual void MakeValueSelections(int columnA, const ZDataValue& lowA, const ZDataValue& highA,
        ZSelection& x, int columnB, const ZDataValue& lowB, const ZDataValue& highB, ZSelection& y)
        = 0;
    virtual void SetSelections(int columnA, const ZSelection& x, int columnB, const ZSelection& y, bool force)
        = 0;
    virtual void RemoveSelections(const QUuid& xId, const QUuid& yId) = 0;
    virtual void RemoveSelection(const ZSelection& selection) = 0;

    // Exclusion, inclusion and deletion, each with its undo.
    virtual int ExcludeSelectedData() = 0;
    virtual int UndoLastExclusion() = 0;
    // No column reads a model, a video analysis or a data parameter.
    virtual bool HasRecordedDataOnly() = 0;
    virtual bool HasNoDataParameterInput() = 0;
    virtual bool HasExcludedData() = 0;
    virtual bool HasExcludedSelection() = 0;
    virtual bool HasIncludedSelectedData() = 0;
    virtual int IncludeSelectedData() = 0;
    virtual int IncludeAllData() = 0;
    virtual int UndoLastInclusion() = 0;
    virtual int DeleteSelectedData() = 0;
    virtual int DeleteExcludedData() = 0;
    virtual int DeleteExcludedSelectedData() = 0;
    virtual int UndoLastDeletion() = 0;
    // The identifier of the newest step of the exclusion history (exclusions and inclusions), null
    // while it is empty: a caller compares it before and after an operation to learn whether the
    // operation recorded a step, and before an undo whether that step is still the newest.
    virtual QUuid GetNewestExclusionStepId() { return QUuid(); }

    // Prediction data: rows the user draws into data sets of the prediction group.
    virtual void CreatePredictionDataSet() = 0;
    // Both columns or neither take the values; each successful call can be undone.
    virtual int AppendDataPoint(const ZDataValue& x, const ZDataValue& y) = 0;
    virtual int AppendDataPoints(const QVector<ZDataValue>& x, const QVector<ZDataValue>& y) = 0;
    virtual int UndoAppendData() = 0;
    virtual int DeletePredictionDataSet() = 0;
    virtual void RestorePredictionDataSet() = 0;
    // The latest values of both columns while the repository collects; ValueNotFound otherwise.
    virtual int GetLatestRawData2D(ZDataValue& x, ZDataValue& y) = 0;
};
} // namespace ZData
