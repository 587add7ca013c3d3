#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <unordered_map>

// The bundle kind with any number of columns, column i being input i. The rows and their alignment
// are the base's. Built and deleted by the repository; main thread only.
class ZDataBundlenD : public ZDataBundleRaising<ZData::IDataBundlenD>
{
public:
    explicit ZDataBundlenD(ZData::IDataBundleOwner* owner);

    int GetBundleKind() override { return ColumnsKind; }
    void SetInput(int input, const ZDataToken& token) override;
    // A column made before it has a source still reads its own statistics once it gets one.
    int AddInput(const ZDataToken& token) override;
    void RemoveInput(int input) override;
    void BeginInputChanges() override { ZDataBundle::BeginInputChanges(); }
    void EndInputChanges(bool quiet) override { ZDataBundle::EndInputChanges(quiet); }
    // A selection event goes out once for each column that shows the selection's data.
    void ApplySelectionAdded(ZData::ZSelectionEventArgs args) override;
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args) override;
    void ApplySelectionActivated(ZData::ZSelectionEventArgs args) override;
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs args) override;
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs args) override;

    int GetMaxNumberOfValues(bool validOnly) override;
    int AddColumn(const ZDataToken& token) override;
    void RemoveColumn(int column) override;
    ZDataSet* GetColumnDataSet(int column) override;
    ZData::IDataSource* GetColumnSource(int column) override;
    QString GetColumnUnitText(int column) override { return GetInputUnitText(column, 0); }
    ZNumberFormatter GetColumnFormatter(int column) override;
    void SetColumnFormatter(int column, const ZNumberFormatter& formatter) override;
    ZNumberFormatter GetColumnShownFormatter(int column) override;
    int GetColumnRowCount(int column) override;
    int GetMaxRowCount() override;
    void GetRowCounts(uint32_t limit, uint32_t& longest, int& sum) override;
    int GetCellText(int column, int row, ZTextValue& out) override;
    int GetCellValue(int column, int row, ZDataValue& out) override;
    int GetCellValues(int column, int first, int count, QVector<ZDataValue>& out) override;
    int GetCellTexts(int column, int first, int count, ZPackedTexts& out) override;
    bool CellTextsAreFormattedValues(int column) override;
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
    int IncludeAllData() override { return IncludeAllInputRows(); }
    int UndoExcludeData() override { return UndoIncludeAllRows(); }
    int UndoIncludeData() override { return UndoIncludeAllRows(); }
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
    void SetFollowsRunningExperiment(bool follows) override { mFollowsRunningExperiment = follows; }
    bool FollowsRunningExperiment() override { return mFollowsRunningExperiment; }
    void SetTakesManualEntry(bool takes) override { mTakesManualEntry = takes; }
    bool TakesManualEntry() override { return mTakesManualEntry; }
    bool IsInputRecording(int column) override;
    bool IsInputReceivingData(int column) override;
    bool IsLiveValueInput(int column) override;
    int GetInputLiveValue(int column, ZTextValue& out) override;
    bool IsInputOfManualTarget(int column, const ZDataToken& target) override;

    // A column's largest value and its rows' values change its one format.
    void OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args) override;
    void OnInputStatisticsChanged(ZDataInput& input, ZData::ZDataStatsEventArgs& args) override;

private:
    // The one format in which a column shows its cells, kept while the column's rows, data set and
    // own format stay the same.
    struct ShownFormat
    {
        uint32_t mCount = 0;
        ZData::IDataInfo* mInfo = nullptr;
        bool mDefault = true;
        ZNumberFormatter mOwn;
        ZNumberFormatter mShown;
    };
    const ZNumberFormatter& ShownFormatOf(ZDataInput& input);
    // Excludes or includes each range; one record for those that succeeded.
    int ChangeExclusion(const QVector<RowRange>& ranges, bool exclude);
    // The selected ranges of the listed columns, a bad column as a range that DeleteRows and the
    // exclusion refuse, time and index columns left out with skipIndependent; with excludedOnly, the
    // excluded runs within them. Each column's ranges come last first, so that deleting one leaves
    // the rows of the next where they are.
    QVector<RowRange> SelectedRanges(const QVector<int>& columns, bool skipIndependent, bool excludedOnly);

    int mAlignmentVariant = 0;
    bool mCalculationBundle = false;
    bool mUserData = false;
    bool mFollowUserEdits = false;
    int mUserDataSetCount = 0;
    int mKeyColumn = -1;
    bool mRebuilt = false;
    bool mStopped = false;
    bool mFollowsRunningExperiment = false;
    bool mTakesManualEntry = false;
    std::unordered_map<const ZDataInput*, ShownFormat> mShownFormats;
};
