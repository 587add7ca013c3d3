#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"

// The bundle kind with any number of columns, column i being input i. The rows and their alignment
// are the base's. Built and deleted by the repository; main thread only.
class ZDataBundlenD : public ZDataBundleRaising<ZData::IDataBundlenD>
{
public:
    explicit ZDataBundlenD(ZData::IDataBundleOwner* owner);

    int GetBundleKind() override { return ColumnsKind; }
    void SetInput(int input, const ZDataToken& token) override;
    int AddInput(const ZDataToken& token) override { return ZDataBundle::AddInput(token); }
    void RemoveInput(int input) override { ZDataBundle::RemoveInput(input); }
    void BeginInputChanges() override { ZDataBundle::BeginInputChanges(); }
    void EndInputChanges(bool quiet) override { ZDataBundle::EndInputChanges(quiet); }
    // No selection events of its own yet.
    void ApplySelectionAdded(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs) override { }
    void ApplySelectionActivated(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs) override { }
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs) override { }

    int GetMaxNumberOfValues(bool validOnly) override;
    int AddColumn(const ZDataToken& token) override;
    void RemoveColumn(int column) override;
    ZDataSet* GetColumnDataSet(int column) override;
    ZData::IDataSource* GetColumnSource(int column) override;
    QString GetColumnUnitText(int column) override { return GetInputUnitText(column, 0); }
    ZNumberFormatter GetColumnFormatter(int column) override;
    void SetColumnFormatter(int column, const ZNumberFormatter& formatter) override;
    int GetColumnRowCount(int column) override;
    int GetMaxRowCount() override;
    void GetRowCounts(uint32_t limit, uint32_t& longest, int& sum) override;
    int GetCellText(int column, int row, ZTextValue& out) override;
    int GetCellValue(int column, int row, ZDataValue& out) override;
    int GetCellValues(int column, int first, int count, QVector<ZDataValue>& out) override;
    int GetCellTexts(int column, int first, int count, ZPackedTexts& out) override;
    bool FillRows(uint32_t limit, bool withProgress) override;
    void StopRecomputing() override;
    void DisconnectDataEvents() override;
    void SetAlignmentVariant(int variant) override { mAlignmentVariant = variant; }
    int GetAlignmentVariant() override { return mAlignmentVariant; }
    void SetAllInputTracking(bool locked) override;
    void ResetForCalculation() override;
    void SetCalculationSwitches() override;
    bool IsCalculationBundle() override { return mCalculationBundle; }
    void SetUserDataSwitches(bool userData, bool followEdits, int dataSetCount) override;
    void GetUserDataSwitches(bool& userData, bool& followEdits, int& dataSetCount) override;
    int AddMasterTimeColumn(const QUuid& dataSetId) override;
    int GetKeyColumn() override { return mKeyColumn; }
    bool IsRebuilt() override { return mRebuilt; }
    void RaiseBundleDataChanged(ZData::ZBundleDataChangedEventArgs& args) override;
    // A calculation's rows in time are those of its key column, recorded runs too.
    ZDataInput* FindBestTimeReference() override;

    int SetInputStringAtIndex(int column, int index, const QString& text, int further) override;
    int SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further) override;
    int InsertInputStringAtIndex(int column, int beforeIndex, const QStringList& texts, int further) override;
    int InsertInputDataAtIndex(
        int column, int beforeIndex, const QVector<ZDataValue>& values, int further) override;
    int ClearInputDataRange(int column, int first, int last) override;
    int DeleteInputDataRange(int column, int first, int last) override;
    int DeleteRows(const QVector<RowRange>& ranges) override;
    int UndoDeleteData() override;
    int ExcludeDataRanges(const QVector<RowRange>& ranges) override;
    int IncludeDataRanges(const QVector<RowRange>& ranges) override;
    int IncludeAllData() override;
    int UndoExcludeData() override { return UndoChange(mExclusionRecords, false); }
    int UndoIncludeData() override { return UndoChange(mExclusionRecords, false); }
    bool HasExcludedData(int column) override;
    bool HasAnyExcludedData() override;
    bool HasExcludedDataInRange(int column, int first, int last) override;
    bool HasIncludedDataInRange(int column, int first, int last) override;
    int DeleteExcludedData(const QVector<int>& columns) override;
    void SetInputSelection(int column, const ZSelection& selection) override;
    int ExcludeSelectedData(const QVector<int>& columns) override;
    int IncludeSelectedData(const QVector<int>& columns) override;
    int DeleteSelectedData(const QVector<int>& columns) override;
    int DeleteExcludedSelectedData(const QVector<int>& columns) override;

private:
    // One change of a data set: the token of the input it went through and the data set's transaction.
    struct ChangeEntry
    {
        ZDataToken mToken;
        QUuid mTransaction;
    };
    struct ChangeRecord
    {
        QUuid mId;
        QVector<ChangeEntry> mEntries;
    };

    // Excludes or includes each range; one record for those that succeeded.
    int ChangeExclusion(const QVector<RowRange>& ranges, bool exclude);
    // The selected ranges of the listed columns, a bad column as a range that DeleteRows and the
    // exclusion refuse, time and index columns left out with skipIndependent; with excludedOnly, the
    // excluded runs within them. Each column's ranges come last first, so that deleting one leaves
    // the rows of the next where they are.
    QVector<RowRange> SelectedRanges(const QVector<int>& columns, bool skipIndependent, bool excludedOnly);
    // Takes back the newest record's changes, last first; the status of the last one.
    int UndoChange(QVector<ChangeRecord>& records, bool deletion);

    int mAlignmentVariant = 0;
    bool mCalculationBundle = false;
    bool mUserData = false;
    bool mFollowUserEdits = false;
    int mUserDataSetCount = 0;
    int mKeyColumn = -1;
    bool mRebuilt = false;
    bool mStopped = false;
    QVector<ChangeRecord> mExclusionRecords;
    QVector<ChangeRecord> mDeletionRecords;
};
