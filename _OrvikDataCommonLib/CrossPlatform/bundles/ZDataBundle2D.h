#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"

#include <array>
#include <memory>
#include <vector>

class ZInterpolationController;
class ZNearestDataPoint;

// The bundle of x-y rows that graph series read: exactly two inputs, x (input 0) and y (input 1),
// aligned on time by default. It keeps the history of the prediction rows appended to it, so that
// each append can be undone, and the stack of prediction data sets it deleted. Under an owner that
// asks for it, a snapshot's time column starts at zero through one offset adapter on x. Built and
// deleted by the repository; main thread only.
class ZDataBundle2D : public ZDataBundleRaising<ZData::IDataBundle2D>
{
public:
    // Preview adapter type given to the inputs: the preview rows of a manual run.
    static constexpr int32_t PreviewAdapterRank = 25;

    explicit ZDataBundle2D(ZData::IDataBundleOwner* owner);
    ~ZDataBundle2D() override;

    int GetBundleKind() override { return TwoColumnKind; }

    // What the two-column kind answers itself.
    void BeginInputChanges() override { }
    void EndInputChanges(bool) override { }
    int AddInput(const ZDataToken&) override { return -1; }
    void RemoveInput(int) override { }
    void SetBurstMode(int mode) override;
    // A time column's start value is the other column's run's time start.
    int SetInputStartValue(int input, double value) override;
    int ShiftInputStartValue(int input, double delta) override;
    bool IsInputRawDataEditable(int input) override;
    double GetInputStartValue(int input) override;

    int GetNumberOfValidRows() override;
    int GetDataAtIndex2D(int row, QVariant& x, QVariant& y) override;
    int GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y) override;
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override;
    int GetDependentValueAt(const ZDataValue& x, ZDataValue& y) override;
    int GetLastRawData2D(ZDataValue& x, ZDataValue& y) override;
    void StartInterpolation(int mode, const ZDataValue& options, int column) override;
    void CancelInterpolation() override;
    int SetInputStringAtIndex(int column, int index, const QString& text, int further) override;
    int SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further) override;
    void SetStopTimeResetMode(int mode) override { mStopTimeResetMode = mode; }
    int GetStopTimeResetMode() override { return mStopTimeResetMode; }
    bool HasUniformXSpacing() override;
    double GetXSpacing() override;
    int BindNaturalIndependentInput() override;
    int CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern) override;
    void FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag) override;
    void CancelFindNearestPoint() override;
    void MakeSelectAllSelections(ZSelection& x, ZSelection& y) override;
    void MakeValueSelections(int columnA, const ZDataValue& lowA, const ZDataValue& highA, ZSelection& x,
        int columnB, const ZDataValue& lowB, const ZDataValue& highB, ZSelection& y) override;
    void SetSelections(
        int columnA, const ZSelection& x, int columnB, const ZSelection& y, bool force) override;
    void RemoveSelections(const QUuid& xId, const QUuid& yId) override;
    void RemoveSelection(const ZSelection& selection) override;
    int ExcludeSelectedData() override;
    int UndoLastExclusion() override;
    bool HasRecordedDataOnly() override;
    bool HasNoDataParameterInput() override;
    bool HasExcludedData() override;
    bool HasExcludedSelection() override;
    bool HasIncludedSelectedData() override;
    int IncludeSelectedData() override;
    int IncludeAllData() override;
    int UndoLastInclusion() override;
    int DeleteSelectedData() override;
    int DeleteExcludedData() override;
    int DeleteExcludedSelectedData() override;
    int UndoLastDeletion() override;
    QUuid GetNewestExclusionStepId() override;
    void CreatePredictionDataSet() override;
    int AppendDataPoint(const ZDataValue& x, const ZDataValue& y) override;
    int AppendDataPoints(const QVector<ZDataValue>& x, const QVector<ZDataValue>& y) override;
    int UndoAppendData() override;
    int DeletePredictionDataSet() override;
    void RestorePredictionDataSet() override;
    int GetLatestRawData2D(ZDataValue& x, ZDataValue& y) override;

    // A selection event goes out once for each column whose run the selection is of: twice when both
    // columns read that run, not at all when neither does.
    void ApplySelectionAdded(ZData::ZSelectionEventArgs args) override;
    void ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args) override;
    void ApplySelectionActivated(ZData::ZSelectionEventArgs args) override;
    void ApplySelectionDeactivated(ZData::ZSelectionEventArgs args) override;
    void ApplySelectionRemoved(ZData::ZSelectionEventArgs args) override;

    // Owner of the inputs: a deleted data set leaves the prediction stack.
    void OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args) override;
    // A deletion of x's stored value range forgets it first.
    void DeleteSelection(const QUuid& selectionId) override;
    // The rows that a deletion's undo brought back are aligned: the selection pair is announced again.
    void OnAlignmentPassDone() override;

protected:
    // Beside the base's clock-time offset, a snapshot's time column starts at zero when the owner
    // asks for it.
    void ApplyTimeOffsetAdapter(ZDataInput& input) override;

private:
    // The rows one append call gave one input: data-set indices first to last.
    struct ZAppendEntry
    {
        ZDataInput* mInput = nullptr;
        uint32_t mFirst = 0;
        int32_t mLast = -1;
        bool mDeleted = false;
    };
    // At most one entry per column, held in place: an append allocates nothing for its undo.
    struct ZAppendTransaction
    {
        std::array<ZAppendEntry, 2> mEntries;
        int mCount = 0;
        void Add(const ZAppendEntry& entry) { mEntries[size_t(mCount++)] = entry; }
        ZAppendEntry* begin() { return mEntries.data(); }
        ZAppendEntry* end() { return mEntries.data() + mCount; }
    };

    ZDataInput* Column(int column) const;
    // The other column when the column reads the time measurement, else null.
    ZDataInput* TimedColumn(int column) const;
    bool BothConnected() const;
    // The data group of the input's data set; -1 without one.
    int32_t DataGroupOf(ZDataInput* input) const;
    bool IsIndependentColumn(ZDataInput* input) const;
    // Appends the values to x (unless x is an independent variable) and y; a refused y append takes
    // the x rows back out.
    int AppendColumns(const QVector<ZDataValue>& xs, const QVector<ZDataValue>& ys);
    // The entry of the rows appended to the input after its first count rows.
    ZAppendEntry AppendTo(ZDataInput* input, uint32_t count, const QVector<ZDataValue>& independents,
        const QVector<ZDataValue>& values, uint32_t& result);
    // Hands the value ranges of the columns' sets to the joint selection worker again.
    void AnnounceSelectionPair();
    // The rows of each input that the collect operation finds, deleted as one block; 0 without rows.
    template <typename Collect> int DeleteCollectedRuns(Collect collect);
    int SnapshotColumn(ZDataInput* input, QUuid& snapshotId, int parameter, const QString& label);
    // Re-raises the finder's answer as the bundle's own.
    void OnNearestPointAnswer(ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& args);
    ZNearestDataPoint& NearestPointFinder();
    void DropNearestPointFinder();

    ZDataInput* mXInput = nullptr;
    ZDataInput* mYInput = nullptr;
    QList<QUuid> mPredictionDataSetIds;
    std::vector<ZAppendTransaction> mAppendTransactions;
    int mStopTimeResetMode = 0;
    // Made on the first search or cancel; searches on a worker thread of its own.
    std::unique_ptr<ZNearestDataPoint> mNearestPointFinder;
};
