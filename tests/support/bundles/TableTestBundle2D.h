/*
 * Keeps two value columns in memory and serves them through the x-y bundle calls, so that drawing
 * code can run against known data. Rows go in through Append or straight into the public columns;
 * block and single reads then give them back and count themselves. Spacing, errors, statistics and
 * selection state come from plain fields that the test sets, and none of these is worked out from
 * the rows. Only the data range is computed from the columns, afresh at each call. The remaining
 * operations give fixed answers or do nothing.
 */
#pragma once

#include "tests/support/bundles/InertTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

#include <QVector>

#include <algorithm>
#include <functional>

// An x-y bundle over two value columns held in memory, for drawing tests and benchmarks: rows are read
// as stored, the spacing, the collecting state and the per-row errors are whatever the test sets. Of
// any face built on the x-y one; a face's own operations are the test's.
template <typename Face> class TableTestBundleOf : public InertTestBundleOf<Face>
{
public:
    // StateSet is joined to the given flags, so a row added here carries that bit even with flags
    // left at 0. Both values of the row get the same flags.
    void Append(double x, double y, uint32_t flags = 0)
    {
        mX.append(ZDataValue(flags | ZDataValue::StateSet, x));
        mY.append(ZDataValue(flags | ZDataValue::StateSet, y));
    }
    // Only the columns are emptied: spacing, statistics, errors and the read counts keep their
    // values for the next rows.
    void Clear()
    {
        mX.clear();
        mY.clear();
    }

    // A row needs both values, so the shorter column decides: with 5 x values and 3 y values there
    // are 3 rows, and index 3 is refused.
    int GetNumberOfRows() override { return int(std::min(mX.size(), mY.size())); }
    int GetNumberOfValidRows() override { return GetNumberOfRows(); }
    bool IsEmpty() override { return GetNumberOfRows() == 0; }
    int GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y) override
    {
        ++mSingleReads;
        if (row < 0 || row >= GetNumberOfRows())
            return ZData::InvalidIndex;
        x = mX[row];
        y = mY[row];
        return ZData::NoError;
    }
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override
    {
        ++mBatchReads;
        // The hook runs before the row count is taken and before the range check. Rows it appends
        // are therefore already seen by this read, and it is called for refused reads too.
        if (mOnBatchRead)
            mOnBatchRead(count);
        const int rows = GetNumberOfRows();
        if (first < 0 || first >= rows || count < 1)
            return ZData::InvalidIndex;
        // The last block is cut short and count tells the caller so: with 10 rows, first 8 and
        // count 5, count becomes 2. A refused read leaves count and both vectors as they were
        // passed.
        count = std::min(count, rows - first);
        x = mX.mid(first, count);
        y = mY.mid(first, count);
        return ZData::NoError;
    }
    bool HasUniformXSpacing() override { return mSpacing > 0.0; }
    double GetXSpacing() override { return mSpacing; }
    bool IsAnyInputCollecting() override { return mCollecting; }
    // The row index is ignored: one lower and one upper error per input hold for every row.
    double GetInputErrorAtIndex(int input, int, int side) override
    {
        if (input < 0 || input > 1 || side < 0 || side > 1)
            return 0.0;
        return mErrors[input][side];
    }
    ZStatisticsRecord GetInputStatistics(int input) override
    {
        return input == 0 || input == 1 ? mStatistics[input] : ZStatisticsRecord();
    }
    int GetInputAccuracyType(int input) override
    {
        return input == 0 || input == 1 ? mAccuracyType[input] : 0;
    }
    double GetInputErrorAmount(int input, int side) override
    {
        if (input < 0 || input > 1 || side < 0 || side > 1)
            return 0.0;
        return mErrorAmounts[input][side];
    }
    void SetInputErrorBarsVisible(int input, bool visible) override
    {
        if (input == 0 || input == 1)
            mErrorBarsVisible[input] = visible;
    }
    bool IsInputErrorBarsVisible(int input) override
    {
        return (input == 0 || input == 1) && mErrorBarsVisible[input];
    }
    // The smallest and largest usable value of a column, as the statistics would give them.
    int GetInputDataRange(int input, ZDataValue& minimum, ZDataValue& maximum) override
    {
        if (input != 0 && input != 1)
            return ZData::InputIndexInvalid;
        // Until a usable value has been met, whatever the caller passed in minimum and maximum
        // must not take part in the comparison. The first usable value sets both; for 3, 1, 5 the
        // minimum goes 3, 1 and the maximum 3, 5. With no usable value both arguments stay
        // untouched and ValueNotFound is returned.
        bool any = false;
        for (const ZDataValue& value : input == 0 ? mX : mY) {
            if (!value.IsUsable())
                continue;
            if (!any || value.GetValue() < minimum.GetValue())
                minimum = value;
            if (!any || value.GetValue() > maximum.GetValue())
                maximum = value;
            any = true;
        }
        return any ? ZData::NoError : ZData::ValueNotFound;
    }
    // The option is only noted for the test to look at; GetInputStatistics gives the same record
    // whatever it is.
    int SetInputStatisticsOption(int input, int option) override
    {
        if (input != 0 && input != 1)
            return ZData::InputIndexInvalid;
        mStatisticsOption[input] = option;
        return ZData::NoError;
    }
    bool HasSelection() override { return mHasSelection; }
    // One flag serves both inputs, so x and y cannot differ in having selected data.
    bool HasInputSelectedData(int input) override { return mHasSelection && (input == 0 || input == 1); }

    // From here on the answers do not depend on the columns. GetLastRawData2D, for one, returns
    // InvalidIndex even when rows are present.
    int GetDataAtIndex2D(int, QVariant&, QVariant&) override { return ZData::InvalidIndex; }
    int GetDependentValueAt(const ZDataValue&, ZDataValue&) override { return ZData::InvalidIndex; }
    int GetLastRawData2D(ZDataValue&, ZDataValue&) override { return ZData::InvalidIndex; }
    void StartInterpolation(int, const ZDataValue&, int) override { }
    void CancelInterpolation() override { }
    int SetInputStringAtIndex(int, int, const QString&, int) override { return ZData::InvalidIndex; }
    int SetInputDataAtIndex(int, int, const ZDataValue&, int) override { return ZData::InvalidIndex; }
    void SetStopTimeResetMode(int) override { }
    int GetStopTimeResetMode() override { return 0; }
    int BindNaturalIndependentInput() override { return -1; }
    int CreateSnapshot(QUuid&, int, const QString&) override { return ZData::InvalidIndex; }
    void FindNearestPoint(double, double, double, double, bool) override { }
    void CancelFindNearestPoint() override { }
    void MakeSelectAllSelections(ZSelection&, ZSelection&) override { }
    void MakeValueSelections(int, const ZDataValue&, const ZDataValue&, ZSelection&, int, const ZDataValue&,
        const ZDataValue&, ZSelection&) override
    {
    }
    void SetSelections(int, const ZSelection&, int, const ZSelection&, bool) override { }
    void RemoveSelections(const QUuid&, const QUuid&) override { }
    void RemoveSelection(const ZSelection&) override { }
    int ExcludeSelectedData() override { return 0; }
    int UndoLastExclusion() override { return 0; }
    // Stays true while mCollecting is set, as the two are not linked.
    bool HasRecordedDataOnly() override { return true; }
    bool HasNoDataParameterInput() override { return true; }
    bool HasExcludedData() override { return false; }
    bool HasExcludedSelection() override { return false; }
    bool HasIncludedSelectedData() override { return false; }
    int IncludeSelectedData() override { return 0; }
    int IncludeAllData() override { return 0; }
    int UndoLastInclusion() override { return 0; }
    int DeleteSelectedData() override { return 0; }
    int DeleteExcludedData() override { return 0; }
    int DeleteExcludedSelectedData() override { return 0; }
    int UndoLastDeletion() override { return 0; }
    void CreatePredictionDataSet() override { }
    // The bundle's own append calls are refused and leave the columns alone; a test adds rows with
    // Append instead.
    int AppendDataPoint(const ZDataValue&, const ZDataValue&) override { return ZData::InvalidIndex; }
    int AppendDataPoints(const QVector<ZDataValue>&, const QVector<ZDataValue>&) override
    {
        return ZData::InvalidIndex;
    }
    int UndoAppendData() override { return 0; }
    int DeletePredictionDataSet() override { return 0; }
    void RestorePredictionDataSet() override { }
    int GetLatestRawData2D(ZDataValue&, ZDataValue&) override { return ZData::ValueNotFound; }

    QVector<ZDataValue> mX;
    QVector<ZDataValue> mY;
    double mSpacing = 0.0;
    bool mCollecting = false;
    bool mHasSelection = false;
    // [input][side], side 0 the lower error.
    double mErrors[2][2] = { { 0.0, 0.0 }, { 0.0, 0.0 } };
    // Returned as set by the test; appending rows does not update them.
    ZStatisticsRecord mStatistics[2];
    int mAccuracyType[2] = { 0, 0 };
    bool mErrorBarsVisible[2] = { false, false };
    int mStatisticsOption[2] = { 0, 0 };
    // [input][side] of the input's error settings, side 0 the lower.
    double mErrorAmounts[2][2] = { { 0.0, 0.0 }, { 0.0, 0.0 } };
    // Called with the rows asked for on every batch read, say to let time pass on a test clock.
    std::function<void(int)> mOnBatchRead;
    // Refused reads are counted as well, and nothing here resets the counts, so a test measuring
    // one step should zero them or compare with the earlier value.
    int mSingleReads = 0;
    int mBatchReads = 0;
};

using TableTestBundle2D = TableTestBundleOf<ZData::IDataBundle2D>;
