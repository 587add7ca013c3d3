#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

#include <cstdint>

class ZDataSet;
class ZPackedTexts;
class ZTextValue;

namespace ZData {
class IDataSource;

// The face of the bundle kind with any number of columns, each an input of aligned rows: the view a
// table of several measurements needs. A bad column number answers InputIndexInvalid, false or 0.
class IDataBundlenD : public IDataBundle
{
public:
    ~IDataBundlenD() override = default;

    // The largest value count over the columns; with validOnly the largest count of readable values.
    virtual int GetMaxNumberOfValues(bool validOnly) = 0;

    // Columns: AddColumn answers the new column's number, -1 when the token is refused.
    virtual int AddColumn(const ZDataToken& token) = 0;
    virtual void RemoveColumn(int column) = 0;
    virtual ZDataSet* GetColumnDataSet(int column) = 0;
    virtual IDataSource* GetColumnSource(int column) = 0;
    virtual QString GetColumnUnitText(int column) = 0;
    // A column's number formatter (the default one for a bad column); setting it changes how the
    // column's cells read as text.
    virtual ZNumberFormatter GetColumnFormatter(int column) = 0;
    virtual void SetColumnFormatter(int column, const ZNumberFormatter& formatter) = 0;
    // The one format in which the column writes all its cells, decided from its formatter for the
    // whole column.
    virtual ZNumberFormatter GetColumnShownFormatter(int column) = 0;
    // Rows of one column; the longest column.
    virtual int GetColumnRowCount(int column) = 0;
    virtual int GetMaxRowCount() = 0;
    // Each column's rows capped at the limit: the longest and the sum.
    virtual void GetRowCounts(uint32_t limit, uint32_t& longest, int& sum) = 0;
    // A cell as the column formats it; the status of the read.
    virtual int GetCellText(int column, int row, ZTextValue& out) = 0;
    virtual int GetCellValue(int column, int row, ZDataValue& out) = 0;
    // The values of rows first to first + count - 1 of a column in one read, as many as it has: each
    // usable one as GetCellValue reads it (others may read otherwise one by one). Not 0 when nothing
    // was read, as by a bundle that reads no blocks.
    virtual int GetCellValues(int column, int first, int count, QVector<ZDataValue>& out)
    {
        (void)column, (void)first, (void)count, (void)out;
        return ReadsNoBlocks;
    }
    static constexpr int ReadsNoBlocks = -1;
    // Whether each cell text of a column is its formatter's text of the cell's value (empty where
    // unset), so that a reader of many cells may read the values alone; false where texts come from
    // the data, and by default.
    virtual bool CellTextsAreFormattedValues(int column)
    {
        (void)column;
        return false;
    }
    // The cells of rows first to first + count - 1 that the column has, appended to out one per row
    // read (an empty text for an empty cell).
    virtual int GetCellTexts(int column, int first, int count, ZPackedTexts& out) = 0;

    // Computes the rows up to the limit at once; with progress the Progress event frames the work.
    // False when a handler cancelled.
    virtual bool FillRows(uint32_t limit, bool withProgress) = 0;
    // No more realignment from data changes: for a bundle that is about to go.
    virtual void StopRecomputing() = 0;
    // The bundle stops hearing data notices; it reads what is there when asked.
    virtual void DisconnectDataEvents() = 0;
    virtual void SetAlignmentVariant(int variant) = 0;
    virtual int GetAlignmentVariant() = 0;
    // True locks every column on its data set (tracking mode 0).
    virtual void SetAllInputTracking(bool locked) = 0;

    // Set-up of a calculation's run bundle. The reset drops the columns, the user-data switches and
    // the key column; the calculation switches lock every column on its data set.
    virtual void ResetForCalculation() = 0;
    virtual void SetCalculationSwitches() = 0;
    virtual bool IsCalculationBundle() = 0;
    // Rows driven by user-entered data: the switch itself, whether the rows follow the tables' edits,
    // and how many data sets a column reads.
    virtual void SetUserDataSwitches(bool userData, bool followEdits, int dataSetCount) = 0;
    virtual void GetUserDataSwitches(bool& userData, bool& followEdits, int& dataSetCount) = 0;
    // A column on the master time source in the given data set; it becomes the key column. -1 without
    // a master time source.
    virtual int AddMasterTimeColumn(const QUuid& dataSetId) = 0;
    virtual int GetKeyColumn() = 0;
    // True while the bundle delivers rows it aligned afresh rather than rows its inputs appended.
    virtual bool IsRebuilt() = 0;

    // Rows first to last of one column.
    struct RowRange
    {
        int mColumn = -1;
        int mFirst = 0;
        int mLast = -1;
    };
    // Edits of one column's data set, the status of the edit; further goes to the data set as the
    // row's independent value where it keeps one.
    virtual int SetInputStringAtIndex(int column, int index, const QString& text, int further) = 0;
    virtual int SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further) = 0;
    // Inserts the values before the row, in their order (a row at the count appends); the status of
    // the first insert the data set refused, the rows inserted before it staying.
    virtual int InsertInputStringAtIndex(int column, int beforeIndex, const QStringList& texts, int further)
        = 0;
    virtual int InsertInputDataAtIndex(
        int column, int beforeIndex, const QVector<ZDataValue>& values, int further)
        = 0;
    virtual int ClearInputDataRange(int column, int first, int last) = 0;
    // No undo record is kept.
    virtual int DeleteInputDataRange(int column, int first, int last) = 0;
    // Deletes the ranges (rows two columns share in one data set once) under one record that
    // UndoDeleteData takes back; the status of the last range. UndoDeleteData answers 0 without a record.
    virtual int DeleteRows(const QVector<RowRange>& ranges) = 0;
    virtual int UndoDeleteData() = 0;
    // Exclusions from analysis and inclusions, one record per call for all ranges that succeeded; the
    // status of the last range. The undos answer TransactionIDNotFound without a record.
    virtual int ExcludeDataRanges(const QVector<RowRange>& ranges) = 0;
    virtual int IncludeDataRanges(const QVector<RowRange>& ranges) = 0;
    virtual int IncludeAllData() = 0;
    virtual int UndoExcludeData() = 0;
    virtual int UndoIncludeData() = 0;
    // Whether a column's data set, or any column's, holds excluded values; whether rows first to last
    // of a column (cut to its rows) hold an excluded or an included value. False for a bad column.
    virtual bool HasExcludedData(int column) = 0;
    virtual bool HasAnyExcludedData() = 0;
    virtual bool HasExcludedDataInRange(int column, int first, int last) = 0;
    virtual bool HasIncludedDataInRange(int column, int first, int last) = 0;
    // Deletes the excluded rows of the listed columns with DeleteRows (one record); its status.
    virtual int DeleteExcludedData(const QVector<int>& columns) = 0;

    // Edits of what the listed columns have selected (GetInputSelectedRanges), one record per call,
    // the status of the last range, as the range forms above. Exclusion and deletion pass over
    // columns on the time or index measurement.
    // A non-empty selection becomes the column's, owned by this bundle; an empty one changes nothing.
    virtual void SetInputSelection(int column, const ZSelection& selection) = 0;
    virtual int ExcludeSelectedData(const QVector<int>& columns) = 0;
    virtual int IncludeSelectedData(const QVector<int>& columns) = 0;
    virtual int DeleteSelectedData(const QVector<int>& columns) = 0;
    // Only the excluded rows within each column's selected ranges.
    virtual int DeleteExcludedSelectedData(const QVector<int>& columns) = 0;

    // Live data as a table follows it. The two switches are the owner's: whether the bundle follows a
    // running experiment, and whether it takes values by manual entry.
    virtual void SetFollowsRunningExperiment(bool follows) { (void)follows; }
    virtual bool FollowsRunningExperiment() { return false; }
    virtual void SetTakesManualEntry(bool takes) { (void)takes; }
    virtual bool TakesManualEntry() { return false; }
    // The column's data set is being collected; it is being monitored (its second live flag).
    virtual bool IsInputRecording(int column)
    {
        (void)column;
        return false;
    }
    virtual bool IsInputReceivingData(int column)
    {
        (void)column;
        return false;
    }
    // The column's source reports one live value rather than a series.
    virtual bool IsLiveValueInput(int column)
    {
        (void)column;
        return false;
    }
    // The column's newest value, formatted as its cells are; NotLive unless the column is live.
    virtual int GetInputLiveValue(int column, ZTextValue& out)
    {
        (void)column, (void)out;
        return NotLive;
    }
    static constexpr int NotLive = 5;
    // The flag bit of a live value's text.
    static constexpr uint32_t LiveValueFlag = 0x400;
    // The column's data set is live and belongs to the manual-entry target's measurement.
    virtual bool IsInputOfManualTarget(int column, const ZDataToken& target)
    {
        (void)column, (void)target;
        return false;
    }
};
} // namespace ZData
