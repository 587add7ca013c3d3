#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <cstdint>

class ZDataSet;

// A measurement whose runs a formula computes from other measurements: each run of the formula's first
// input gets a data set of the same group and number, computed row by row on the main thread whenever
// the formula is set with a recompute or the source is told to recalculate; a computed data set keeps
// its id across computations and saves. Runs of the experiment do not collect into it. The repository
// owns it.
class ZCalculationMeasurement
    : public ZCommonCalculationHolder<ZDataMeasurementFace<ZData::ICalculationMeasurement>>
{
public:
    static constexpr int32_t SourceType = 1007;

    explicit ZCalculationMeasurement(const QUuid& euid);
    // Made before loading, which gives it its EUID.
    ZCalculationMeasurement();

    // Expression holder. The expression is not owned.
    void SetExpression(
        ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData) override;
    void RaiseCalculationSourceChanged() override;

    // Calculation.
    void CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens) override;
    // Computes every run again; inside BeginUpdate/EndUpdate it waits for the outermost EndUpdate.
    void Recalculate(bool keep) override;
    // The computation is synchronous: nothing runs to be stopped.
    bool StopCalculations() override { return true; }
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

protected:
    // For the calculated data parameters, which differ in their type alone.
    ZCalculationMeasurement(const QUuid& euid, int32_t sourceType);

private:
    // Computes one run's rows into its data set from the input data sets of the same group and number.
    void ComputeRun(const ZDataSet& run);

    int32_t mSourceType = SourceType;
    int32_t mUpdateDepth = 0;
    bool mRecalculationPending = false;
    bool mTimeReference = false;
};
