#pragma once

#include "tests/support/bundles/InertTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"

#include <QVector>

#include <algorithm>
#include <mutex>

class ZDataSet;

// A bundle of columns of plain numbers that any thread may read while the test appends rows, and
// whose columns name the data sets a calculation watches for collecting.
class ColumnsTestBundle : public InertTestBundleOf<ZData::IDataBundlenD>
{
public:
    explicit ColumnsTestBundle(int columns)
        : mColumns(columns)
        , mDataSets(columns, nullptr)
    {
    }

    void Append(int column, const QVector<double>& values)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (double value : values)
            mColumns[column].append(value);
    }
    void SetColumnDataSet(int column, ZDataSet* dataSet) { mDataSets[column] = dataSet; }

    int GetNumberOfInputs() override { return mColumns.size(); }
    int GetMaxNumberOfValues(bool) override { return GetMaxRowCount(); }
    int AddColumn(const ZDataToken&) override { return -1; }
    void RemoveColumn(int) override { }
    ZDataSet* GetColumnDataSet(int column) override
    {
        return column >= 0 && column < mDataSets.size() ? mDataSets[column] : nullptr;
    }
    ZData::IDataSource* GetColumnSource(int) override { return nullptr; }
    QString GetColumnUnitText(int) override { return QString(); }
    ZNumberFormatter GetColumnFormatter(int) override { return ZNumberFormatter(); }
    ZNumberFormatter GetColumnShownFormatter(int) override { return ZNumberFormatter(); }
    void SetColumnFormatter(int, const ZNumberFormatter&) override { }
    int GetColumnRowCount(int column) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return column >= 0 && column < mColumns.size() ? mColumns[column].size() : 0;
    }
    int GetMaxRowCount() override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        int longest = 0;
        for (const QVector<double>& column : mColumns)
            longest = std::max(longest, column.size());
        return longest;
    }
    void GetRowCounts(uint32_t, uint32_t& longest, int& sum) override
    {
        longest = 0;
        sum = 0;
    }
    int GetCellText(int, int, ZTextValue&) override { return ZData::InputIndexInvalid; }
    int GetCellValue(int column, int row, ZDataValue& out) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (column < 0 || column >= mColumns.size())
            return ZData::InputIndexInvalid;
        if (row < 0 || row >= mColumns[column].size())
            return ZData::InvalidIndex;
        out = ZDataValue::MakeSet(mColumns[column][row]);
        return ZData::NoError;
    }
    int GetCellTexts(int, int, int, ZPackedTexts&) override { return ZData::InputIndexInvalid; }
    bool FillRows(uint32_t, bool) override { return true; }
    void StopRecomputing() override { }
    void DisconnectDataEvents() override { }
    void SetAlignmentVariant(int) override { }
    int GetAlignmentVariant() override { return 0; }
    void SetAllInputTracking(bool) override { }
    void ResetForCalculation() override { }
    void SetCalculationSwitches() override { }
    bool IsCalculationBundle() override { return false; }
    void SetUserDataSwitches(bool, bool, int) override { }
    void GetUserDataSwitches(bool& userData, bool& followEdits, int& dataSetCount) override
    {
        userData = followEdits = false;
        dataSetCount = 0;
    }
    int AddMasterTimeColumn(const QUuid&) override { return -1; }
    int GetKeyColumn() override { return -1; }
    bool IsRebuilt() override { return false; }
    // The calculation only reads: every edit is refused.
    int SetInputStringAtIndex(int, int, const QString&, int) override { return ZData::InputIndexInvalid; }
    int InsertInputStringAtIndex(int, int, const QStringList&, int) override
    {
        return ZData::InputIndexInvalid;
    }
    int InsertInputDataAtIndex(int, int, const QVector<ZDataValue>&, int) override
    {
        return ZData::InputIndexInvalid;
    }
    int SetInputDataAtIndex(int, int, const ZDataValue&, int) override { return ZData::InputIndexInvalid; }
    int ClearInputDataRange(int, int, int) override { return ZData::InputIndexInvalid; }
    int DeleteInputDataRange(int, int, int) override { return ZData::InputIndexInvalid; }
    int DeleteRows(const QVector<RowRange>&) override { return ZData::InputIndexInvalid; }
    int UndoDeleteData() override { return 0; }
    int ExcludeDataRanges(const QVector<RowRange>&) override { return ZData::InputIndexInvalid; }
    int IncludeDataRanges(const QVector<RowRange>&) override { return ZData::InputIndexInvalid; }
    int IncludeAllData() override { return ZData::InputIndexInvalid; }
    int UndoExcludeData() override { return ZData::InputIndexInvalid; }
    int UndoIncludeData() override { return ZData::InputIndexInvalid; }
    bool HasExcludedData(int) override { return false; }
    bool HasAnyExcludedData() override { return false; }
    bool HasExcludedDataInRange(int, int, int) override { return false; }
    bool HasIncludedDataInRange(int, int, int) override { return false; }
    int DeleteExcludedData(const QVector<int>&) override { return ZData::InputIndexInvalid; }
    void SetInputSelection(int, const ZSelection&) override { }
    int ExcludeSelectedData(const QVector<int>&) override { return ZData::InputIndexInvalid; }
    int IncludeSelectedData(const QVector<int>&) override { return ZData::InputIndexInvalid; }
    int DeleteSelectedData(const QVector<int>&) override { return ZData::InputIndexInvalid; }
    int DeleteExcludedSelectedData(const QVector<int>&) override { return ZData::InputIndexInvalid; }

private:
    std::mutex mMutex;
    QVector<QVector<double>> mColumns;
    QVector<ZDataSet*> mDataSets;
};
