// Run and trial parameters as data. The cross-run mean and deviation of ten runs of 10^5 rows each,
// computed on the calculation thread, and the all-runs data set of a run parameter over 500 runs in
// 50 trials refilled from the parameter manager. The line above each baseline says what it does and
// why nothing does the same work faster.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunCalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "bench/BenchApplication.h"
#include "bench/BenchMainQueue.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int CrossRuns = 10;
constexpr uint32_t CrossRows = 100000;
constexpr int ParameterRuns = 500;
constexpr int ParameterTrials = 50;

// A sensor with ten runs of 10^5 rows and its cross-run pair over all of them.
struct CrossRunExperiment
{
    CrossRunExperiment()
    {
        BenchMainQueue();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        repository = ZDataRepository::Instance();
        source = new TestDataMeasurement(1000);
        repository->AddDataSource(source);
        QVector<ZDataValue> times;
        times.reserve(int(CrossRows));
        for (uint32_t i = 0; i < CrossRows; ++i)
            times.append(ZDataValue::MakeSet(i * 0.001));
        for (int run = 1; run <= CrossRuns; ++run) {
            QVector<ZDataValue> values;
            values.reserve(int(CrossRows));
            for (uint32_t i = 0; i < CrossRows; ++i)
                values.append(ZDataValue::MakeSet(1e6 + run * 0.25 + std::sin(i * 0.001)));
            source->Add(run)->AppendValues(times, values);
            runs.append(run);
        }
        source->CreateCrossRunDataSets();
    }
    ~CrossRunExperiment() { ZDataRepository::DestroyInstance(); }

    ZDataSet* Mean() { return source->FindDataSet(14, ZDataMeasurement::CrossRunMeanNumber); }
    ZDataSet* Deviation() { return source->FindDataSet(15, ZDataMeasurement::CrossRunDeviationNumber); }

    // Until both data sets hold every row.
    void WaitForRows()
    {
        while (Mean()->GetCount() < CrossRows || Deviation()->GetCount() < CrossRows)
            BenchHandOut();
    }

    ZDataRepository* repository = nullptr;
    TestDataMeasurement* source = nullptr;
    QVector<int32_t> runs;
};

// Watches a data set's writes: the last row written so far.
class CrossRunWriteWatch : public ZEventHandlerHost
{
public:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        if (args.mLastIndex >= 0)
            mLast = std::max<int64_t>(mLast, args.mLastIndex);
    }
    int64_t mLast = -1;
};

// Both data sets computed again through their runs' calculation threads and written home.
void CrossRunMeanDeviation(benchmark::State& state)
{
    CrossRunExperiment experiment;
    experiment.repository->UpdateCrossRunDataSource(experiment.source->GetEUID(), experiment.runs);
    experiment.WaitForRows();
    QList<ZCrossRunMeasurement*> pair;
    for (ZDataSource* source : experiment.repository->GetSources()) {
        if (auto* crossRun = dynamic_cast<ZCrossRunMeasurement*>(source))
            pair.append(crossRun);
    }
    CrossRunWriteWatch meanWatch;
    CrossRunWriteWatch deviationWatch;
    experiment.Mean()->DataChanged.AddHandler(ZTwoArgDelegate(&meanWatch, &CrossRunWriteWatch::OnChanged));
    experiment.Deviation()->DataChanged.AddHandler(
        ZTwoArgDelegate(&deviationWatch, &CrossRunWriteWatch::OnChanged));
    for (auto _ : state) {
        meanWatch.mLast = -1;
        deviationWatch.mLast = -1;
        for (ZCrossRunMeasurement* crossRun : pair)
            crossRun->RecomputeRun(
                crossRun->IsMean() ? experiment.Mean()->GetID() : experiment.Deviation()->GetID());
        while (meanWatch.mLast < int64_t(CrossRows) - 1 || deviationWatch.mLast < int64_t(CrossRows) - 1)
            BenchHandOut();
    }
    for (ZCrossRunMeasurement* crossRun : pair)
        crossRun->StopCalculations();
}
BENCHMARK(CrossRunMeanDeviation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same bundle's values read row by row, the mean and the deviation computed in the same two
// passes and each data set written as one block: the work without a thread, queues or hand-over.
void CrossRunMeanDeviation_Baseline(benchmark::State& state)
{
    CrossRunExperiment experiment;
    experiment.repository->UpdateCrossRunDataSource(experiment.source->GetEUID(), experiment.runs);
    experiment.WaitForRows();
    ZCrossRunMeasurement* mean = nullptr;
    for (ZDataSource* source : experiment.repository->GetSources()) {
        auto* crossRun = dynamic_cast<ZCrossRunMeasurement*>(source);
        if (crossRun && crossRun->IsMean())
            mean = crossRun;
    }
    ZData::IDataBundlenD* bundle = mean->GetRunBundle(experiment.Mean()->GetID());
    mean->StopCalculations();
    std::vector<double> values(CrossRuns);
    for (auto _ : state) {
        QVector<ZDataValue> xs;
        QVector<ZDataValue> means;
        QVector<ZDataValue> deviations;
        xs.reserve(int(CrossRows));
        means.reserve(int(CrossRows));
        deviations.reserve(int(CrossRows));
        for (uint32_t row = 0; row < CrossRows; ++row) {
            int count = 0;
            for (int column = 0; column < CrossRuns; ++column) {
                ZDataValue value;
                if (bundle->GetCellValue(column, int(row), value) == ZData::NoError)
                    values[size_t(count++)] = value.GetValue();
            }
            xs.append(ZDataValue::MakeSet(row * 0.001));
            means.append(ZDataValue::MakeSet(ZCrossRunCalculationExpression::MeanOf(values.data(), count)));
            deviations.append(
                ZDataValue::MakeSet(ZCrossRunCalculationExpression::DeviationOf(values.data(), count)));
        }
        experiment.Mean()->ReplaceAllValues(xs, means);
        experiment.Deviation()->ReplaceAllValues(xs, deviations);
    }
}
BENCHMARK(CrossRunMeanDeviation_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// 500 runs in 50 trials and a run parameter shown as a measurement.
struct ParameterExperiment
{
    ParameterExperiment()
    {
        BenchMainQueue();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        repository = ZDataRepository::Instance();
        manager = ZDataRepository::GetDataParameterManager();
        int run = 0;
        for (uint32_t trial = 1; trial <= ParameterTrials; ++trial) {
            repository->CreateTrial(trial, QStringLiteral("Trial %1").arg(trial));
            repository->SetCurrentTrial(trial);
            for (int i = 0; i < ParameterRuns / ParameterTrials; ++i) {
                ++run;
                repository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
            }
        }
        const ZDataToken token
            = repository->CreateDataParameterMeasurement(BuiltInParameterIds[RunNameParameter]);
        measurement = dynamic_cast<ZDataParameterMeasurement*>(repository->GetDataSource(token.GetEUID()));
    }
    ~ParameterExperiment() { ZDataRepository::DestroyInstance(); }

    ZDataRepository* repository = nullptr;
    ZDataParameterManager* manager = nullptr;
    ZDataParameterMeasurement* measurement = nullptr;
};

void AllRunsRefill(benchmark::State& state)
{
    ParameterExperiment experiment;
    ZDataSet* all = experiment.measurement->GetAllRunsDataSet();
    for (auto _ : state)
        experiment.measurement->FillDataParameterDataSet(*all);
    // Renaming every run: each rename reaches the measurement's records and data sets.
    QElapsedTimer rename;
    rename.start();
    for (uint32_t run = 1; run <= ParameterRuns; ++run)
        experiment.manager->SetRunParameterValue(
            run, BuiltInParameterIds[RunNameParameter], QStringLiteral("Renamed %1").arg(run));
    state.counters["rename_all_runs_ms"] = rename.nsecsElapsed() / 1e6;
}
BENCHMARK(AllRunsRefill)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 500 rows, built beforehand, written into the data set in one replacement: a refill's
// write without asking the parameter manager for the runs of each trial.
void AllRunsRefill_Baseline(benchmark::State& state)
{
    ParameterExperiment experiment;
    ZDataSet* all = experiment.measurement->GetAllRunsDataSet();
    QVector<ZDataValue> index;
    QVector<ZDataValue> references;
    for (int run = 1; run <= ParameterRuns; ++run) {
        index.append(ZDataValue::MakeSet(run));
        ZDataValue reference = ZDataValue::MakeSet(run);
        reference.AddFlags(ZData::AttributeReferenceRow);
        references.append(reference);
    }
    for (auto _ : state)
        all->ReplaceAllValues(index, references);
}
BENCHMARK(AllRunsRefill_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
