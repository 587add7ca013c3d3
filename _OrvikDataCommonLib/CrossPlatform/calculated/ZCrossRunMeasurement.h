#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QUuid>
#include <QVector>

#include <cstdint>

// The hidden measurement behind one of the two cross-run data sets of a measurement (its source): the
// mean (data group 14, the primary one) or the standard deviation (data group 15) over a chosen list
// of the source's runs. The data sets themselves belong to the source. Here it keeps who it summarises
// and which runs; it computes nothing yet, makes no data set, takes part in no collection and is never
// saved. The repository creates, updates and owns it. Main thread only.
class ZCrossRunMeasurement : public ZDataMeasurementFace<ZData::IDataMeasurement>
{
public:
    static constexpr int32_t SourceType = 1018;

    // dataGroup: 14 for the mean, 15 for the standard deviation. The unit follows the source when the
    // repository holds it.
    ZCrossRunMeasurement(const QUuid& euid, const QUuid& sourceEUID, int32_t dataGroup);

    const QUuid& GetSourceEUID() const { return mSourceEUID; }
    // The primary one of the pair: the mean.
    bool IsMean() const { return mIsMean; }
    void SetMean(bool mean) { mIsMean = mean; }
    const QVector<int32_t>& GetRuns() const { return mRuns; }
    // The whole run list (the calculation, once there is one, is rebuilt over it).
    void SetRuns(const QVector<int32_t>& runs);
    // Appends a run number unless listed, or takes its first occurrence out; the calculation picks the
    // change up at its next rebuild.
    void AddOrRemoveRun(int32_t runNumber, bool add);

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return true; }
    double GetResolution() const override { return 1e-8; }

    // Runs of the experiment make, close and remove no cross-run data set.
    int32_t StartCollection(const QUuid&, int32_t, int32_t, int32_t, double, bool, double, bool) override
    {
        return 0;
    }
    void StartCollectionShort(const QUuid&, int32_t, int32_t, int32_t) override { }
    void ResumeCollection(const QUuid&, int32_t) override { }
    void StopCollection(double) override { }
    void DeleteDataSet(const QUuid&, bool) override { }
    void UndeleteDataSet(const QUuid&) override { }
    void CreateNumberedDataSet(QUuid& dataSetId, const QString&, int32_t, int32_t) override
    {
        dataSetId = QUuid();
    }
    bool SavesDataSets() const override { return false; }

private:
    QVector<int32_t> mRuns;
    QUuid mSourceEUID;
    bool mIsMean = true;
};
