#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include <QUuid>
#include <QVector>

#include <cstdint>
#include <memory>

class ZCrossRunCalculationExpression;
class ZDataMeasurement;

namespace ZData {
class IDataInfo;
}

// The hidden measurement behind one of the two cross-run data sets of a measurement (its source): the
// mean (data group 14) or the sample standard deviation (data group 15), row by row, over a chosen list
// of the source's runs. The data set it computes belongs to the source; its calculation finds it there.
// It makes no data set of its own, takes part in no collection and is never saved. The repository
// creates, updates and owns it. Main thread only.
class ZCrossRunMeasurement : public ZCalculationMeasurement
{
public:
    static constexpr int32_t SourceType = 1018;

    // dataGroup: 14 for the mean, 15 for the standard deviation. The unit follows the source when the
    // repository holds it.
    ZCrossRunMeasurement(const QUuid& euid, const QUuid& sourceEUID, int32_t dataGroup);
    ~ZCrossRunMeasurement() override;

    const QUuid& GetSourceEUID() const { return mSourceEUID; }
    // The primary one of the pair: the mean.
    bool IsMean() const { return mIsMean; }
    void SetMean(bool mean) { mIsMean = mean; }
    const QVector<int32_t>& GetRuns() const { return mRuns; }
    // The whole run list; the calculation is rebuilt over it with a fresh expression.
    void SetRuns(const QVector<int32_t>& runs);
    // Appends a run number unless listed, or takes its first occurrence out; the calculation picks the
    // change up at its next rebuild.
    void AddOrRemoveRun(int32_t runNumber, bool add);

    // The data group of the source's runs: its own, or the run group for a source without one.
    static int32_t RunGroupOf(ZDataMeasurement& source);

    // Without a run to combine the data set holds nothing.
    void Recalculate(bool keep) override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    bool CanUseCustomUnit() const override { return false; }

    // The computed data set lives in the source: lookups of this group go there.
    ZDataSet* GetDataSet(const QUuid& dataSetId) override;
    ZDataSet* FindDataSet(int32_t dataGroup, int32_t dataGroupNumber) override;

    // Runs of the experiment make, close and remove no cross-run data set.
    void DeleteDataSet(const QUuid&, bool) override { }
    void UndeleteDataSet(const QUuid&) override { }
    void CreateNumberedDataSet(QUuid& dataSetId, const QString&, int32_t, int32_t) override
    {
        dataSetId = QUuid();
    }
    void CreateDataSet(QUuid& dataSetId, int32_t, int32_t, const QUuid&, const QString&, int32_t, bool,
        IDataStorage*, IDataStorage*, double) override;
    bool SavesDataSets() const override { return false; }
    bool TakesPartInCollection() const override { return false; }

    // A chosen run that goes or comes back changes the inputs: the calculation is rebuilt.
    void OnDataSetAdded(ZDataAssociation&, ZData::ZDataSetAddedEventArgs&) override { }
    void OnDataSetDeleted(ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args) override;
    void OnDataSetUndeleted(ZDataAssociation& association, ZData::ZDataSetUndeletedEventArgs& args) override;

protected:
    // The source's cross-run data set of this group, when it has one.
    void BuildPendingDataSets(bool keepSingle) override;

private:
    ZDataSet* SourceDataSetOfGroup(ZDataSet* dataSet) const;
    // The expression goes once no worker reads it any more.
    void RetireExpression();
    bool IsChosenRun(const ZData::IDataInfo* dataSet) const;

    QVector<int32_t> mRuns;
    QUuid mSourceEUID;
    bool mIsMean = true;
    std::unique_ptr<ZCrossRunCalculationExpression> mOwnExpression;
};
