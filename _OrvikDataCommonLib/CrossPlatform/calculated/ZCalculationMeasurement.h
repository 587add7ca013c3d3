#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationThreadOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QVector>

#include <cstdint>
#include <map>
#include <memory>

class ZDataSet;
class ZDataValue;
struct CalculationRunRecord;

namespace ZData {
class IDataBundle;
class IDataBundlenD;
class ZBundleDataChangedEventArgs;
} // namespace ZData

// A measurement whose runs a formula computes from other measurements: each run of the formula's first
// input gets a data set of the same group and number, and a run record: a bundle aligning the inputs'
// data sets of that run and a calculation thread. Setting the formula with a recompute, or telling the
// source to recalculate, computes every run again; afterwards each change of a bundle's rows becomes
// work orders for the run's thread (the rows before and after it within the formula's look-back
// window too). Inside BeginUpdate/EndUpdate, and on a thread without a message queue, runs compute
// synchronously. A computed data set keeps its id across computations and saves. Runs of the
// experiment do not collect into it. The repository owns it; main thread only.
class ZCalculationMeasurement
    : public ZCommonCalculationHolder<ZDataMeasurementFace<ZData::ICalculationMeasurement>>,
      public ZData::IDataBundleOwner,
      public ICalculationThreadOwner
{
public:
    static constexpr int32_t SourceType = 1007;

    explicit ZCalculationMeasurement(const QUuid& euid);
    // Made before loading, which gives it its EUID.
    ZCalculationMeasurement();
    ~ZCalculationMeasurement() override;

    // Expression holder. The expression is not owned.
    void SetExpression(
        ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData) override;
    void RaiseCalculationSourceChanged() override;

    // Calculation.
    void CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens) override;
    // Computes every run again; inside BeginUpdate/EndUpdate it waits for the outermost EndUpdate.
    void Recalculate(bool keep) override;
    // Stops every run's thread; false when one was still inside a row and had to be parked (the
    // expression may go only once ZCalculationThread::RunWhenParkedEnd runs).
    bool StopCalculations() override;
    void Rebuild() override { Recalculate(false); }
    void BeginUpdate() override { ++mUpdateDepth; }
    int32_t EndUpdate() override;
    void QueryFirstRunBundle(int32_t) override { }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return mSourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return true; }
    double GetResolution() const override { return 1e-8; }
    // A bundle aligning on time may take this measurement's rows as its time base.
    bool IsTimeReference() const override { return mTimeReference; }
    void SetTimeReference(bool reference) { mTimeReference = reference; }

    // Runs of the experiment make, close and remove no computed data set.
    int32_t StartCollection(const QUuid&, int32_t, int32_t, int32_t, double, bool, double, bool) override
    {
        return 0;
    }
    void StartCollectionShort(const QUuid&, int32_t, int32_t, int32_t) override { }
    void ResumeCollection(const QUuid&, int32_t) override { }
    void StopCollection(double) override { }

    // Bundle owner.
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }

    bool OnWorkOrderCompleted(
        ZData::IDataBundlenD* bundle, ZDataSet* dataSet, uint32_t first, uint32_t last) override;

    // Computes every row of the run again with the single-value inputs of now.
    void RecomputeRun(const QUuid& dataSetId);
    // While the run's thread writes into it.
    bool IsDataSetBusy(const QUuid& dataSetId) const;
    int GetRunRecordCount() const { return int(mRunRecords.size()); }
    ZData::IDataBundlenD* GetRunBundle(const QUuid& dataSetId) const;

protected:
    // Called after a run's computation started and after each applied work order.
    virtual void OnRunComputationStarted(ZData::IDataBundlenD*, const QUuid&) { }

    // For the calculated data parameters, which differ in their type alone.
    ZCalculationMeasurement(const QUuid& euid, int32_t sourceType);

private:
    // Computes one run's rows into its data set from the input data sets of the same group and number.
    void ComputeRun(const ZDataSet& run);
    CalculationRunRecord* CreateRunRecord(const ZDataSet& run, ZDataSet& own);
    void DropRunRecord(const QUuid& dataSetId);
    void DropAllRunRecords();
    // One value per input: the single-value inputs' values for the run, unset for bundle columns.
    QVector<ZDataValue> CollectSingleValueInputs(const ZDataSet& own);
    void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);

    int32_t mSourceType = SourceType;
    int32_t mUpdateDepth = 0;
    bool mRecalculationPending = false;
    bool mTimeReference = false;
    bool mDeleting = false;
    std::map<QUuid, std::unique_ptr<CalculationRunRecord>> mRunRecords;
};
