#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <QList>
#include <QUuid>

// One column over several runs or trials of a data-parameter measurement (its owner): a block of
// rows per contained run data set, in ascending run number, each row an index value (the run or trial
// number) and a reference to it that the value storage resolves on reading. Run parameters give one
// row per run, or per trial of the run when expanded; trial parameters one per trial of the run. Every
// change of the contained list rebuilds the rows in one replacement. Main thread only.
class ZAggregateDataSet : public ZDataSet
{
public:
    ZAggregateDataSet(const QUuid& id, uint32_t dataGroupNumber, int dataGroup, int indVarType,
        IDataStorage* independentStorage, IDataStorage* dependentStorage, IDataSetContainer* container);

    ZDataSet* GetAggregateDataSet() override { return this; }
    // The owner's choice at creation, answered where a plain data set answers true.
    bool IsSavable() const override { return mReportedFlag; }
    // Whether the owner saves it.
    bool IsStandardDataSet() const override { return !mExcludedFromSave && ZDataSet::IsStandardDataSet(); }
    void SetReportedFlag(bool flag) { mReportedFlag = flag; }
    void SetExcludedFromSave(bool excluded) { mExcludedFromSave = excluded; }
    bool GetExpandPerTrial() const { return mExpandPerTrial; }
    void SetExpandPerTrial(bool expand);

    // 0 when added or already there; 8 without an owner; 15 when the owner has no such data set.
    uint32_t AddContainedDataSet(const QUuid& id);
    // The rows' code once removed; 15 when not contained or without owner. Remember keeps it for
    // RestoreContainedDataSet.
    uint32_t RemoveContainedDataSet(const QUuid& id, bool remember);
    uint32_t RestoreContainedDataSet(const QUuid& id);
    // Every run of the parameter manager not yet contained, after the contained ones.
    uint32_t RebuildFromRuns();
    // Brings the block of a contained run to the run's rows of now (expanded per trial only); 15 when
    // there is nothing to do.
    uint32_t UpdateContainedDataSet(const QUuid& id);
    // The rows of the blocks before the position, and after it.
    uint32_t RowsBefore(int position);
    uint32_t RowsAfter(int position);
    uint32_t ClearAll();
    bool ContainsDataSet(const QUuid& id) const { return mContainedIds.contains(id); }
    // The list alone; the rows stay.
    void SetContainedIds(const QList<QUuid>& ids) { mContainedIds = ids; }
    const QList<QUuid>& GetContainedIds() const { return mContainedIds; }
    // The first position whose run number is larger; the list length when none is.
    int InsertPosition(uint32_t runNumber);

    // The settings, then one "ContainedDataSetID" child per contained id; loading adds them again, so
    // the rows follow the runs and trials of now.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

private:
    // The run a contained id names, 0 when the owner has no such data set.
    uint32_t RunOf(const QUuid& id);
    int OwnerSourceType();
    void AppendBlock(uint32_t run, QVector<ZDataValue>& independents, QVector<ZDataValue>& dependents);
    uint32_t Rebuild();
    uint32_t BlockRows(int position);

    bool mReportedFlag = false;
    bool mExcludedFromSave = false;
    bool mExpandPerTrial = true;
    QList<QUuid> mContainedIds;
    QList<QUuid> mRemovedIds;
};
