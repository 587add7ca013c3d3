// A logged run of a million samples harvested into a new run: the repository begins the harvest for
// the device that logged, the download hands the samples to the device's measurement stream in
// blocks of 10000 (as a log arrives in parts), and the harvest ends. The baseline appends the same
// blocks to a data set directly through its append operation, stored as the harvested run stores
// them (times on the logging interval, values in a number cache). The stream hands the data set its
// pairs as they come, so the harvest may well cost less than the baseline; what it must not do is
// cost much more. Every sample must be stored.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "bench/BenchApplication.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/repository/FakeConnectedSensors.h"
#include "tests/support/timing/TestClock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr int LoggedSamples = 1000000;
constexpr int BlockSamples = 10000;
constexpr double LoggedPeriod = 0.01;

// The log: times on the logging grid, values a ramp.
std::vector<double> LoggedPairs()
{
    std::vector<double> pairs(size_t(LoggedSamples) * 2);
    for (int i = 0; i < LoggedSamples; ++i) {
        pairs[size_t(2 * i)] = i * LoggedPeriod;
        pairs[size_t(2 * i + 1)] = double(i % 1000) * 1e-3;
    }
    return pairs;
}

void HarvestLoggedRun(benchmark::State& state)
{
    BenchApplication();
    TemporaryStaging();
    const std::vector<double> pairs = LoggedPairs();
    TestClock clock;
    FakeSensorHardware hardware;
    FakeConnectedSensors sensors;
    ZDataRepository::CreateInstance();
    ZDataRepository& repository = *ZDataRepository::Instance();
    FakeSensorHardware::FakeSensor& logger = hardware.AddSensor(1);
    logger.mFacts.mId = QUuid::createUuid();
    logger.mFacts.mSamplePeriod = LoggedPeriod;
    FakeSensorHardware::FakeMeasurement& measurement = hardware.AddMeasurement(&logger);
    measurement.mFacts.mIndependentVariableType = ZDataSet::IndVarTime;
    measurement.mFacts.mFixedInterval = true;
    measurement.mFacts.mDataSetFixedInterval = true;
    measurement.mFacts.mSamplingInterval = LoggedPeriod;
    ZData::IConnectedSensors::Sensor& listed = sensors.Add(QStringLiteral("Logger"), LoggedPeriod);
    listed.mId = logger.mFacts.mId;
    listed.mSensor = logger.Handle();
    listed.mConnected = true;
    listed.mSwitchedOn = true;
    repository.OnSensorMeasurementsArriving();
    repository.OnMeasurementAdded(measurement.Handle(), false);
    repository.OnSensorMeasurementsArrived();
    auto* mirror = dynamic_cast<ZSensorMeasurement*>(repository.GetDataSource(measurement.mFacts.mId));
    if (!mirror) {
        state.SkipWithError("no measurement");
        return;
    }
    int32_t run = 0;
    for (auto _ : state) {
        ++run;
        repository.BeginHarvest({ logger.Handle() }, run, QStringLiteral("Run %1").arg(run));
        for (int first = 0; first < LoggedSamples; first += BlockSamples) {
            Korvel::ZNewDataEventArgs args(
                pairs.data() + size_t(2 * first), BlockSamples, measurement.Handle());
            measurement.mStream.NewDataEvent.Raise(measurement.mStream, args);
        }
        repository.FinishHarvest();
        state.PauseTiming();
        ZDataSet* harvested
            = mirror->LookupDataSet(ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run)));
        if (!harvested || harvested->GetCount() != uint32_t(LoggedSamples))
            state.SkipWithError("samples lost");
        state.ResumeTiming();
    }
    ZDataRepository::DestroyInstance();
    state.SetItemsProcessed(int64_t(state.iterations()) * LoggedSamples);
}
BENCHMARK(HarvestLoggedRun)->Unit(benchmark::kMillisecond);

void HarvestLoggedRun_Baseline(benchmark::State& state)
{
    TemporaryStaging();
    const std::vector<double> pairs = LoggedPairs();
    QVector<ZDataValue> times(BlockSamples);
    QVector<ZDataValue> values(BlockSamples);
    for (auto _ : state) {
        ZDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
            new ZIntervalCache(LoggedPeriod), new ZDataCache(false), nullptr);
        for (int first = 0; first < LoggedSamples; first += BlockSamples) {
            for (int i = 0; i < BlockSamples; ++i) {
                times[i] = ZDataValue::MakeSet(pairs[size_t(2 * (first + i))]);
                values[i] = ZDataValue::MakeSet(pairs[size_t(2 * (first + i) + 1)]);
            }
            dataSet.AppendValues(times, values);
        }
        if (dataSet.GetCount() != uint32_t(LoggedSamples))
            state.SkipWithError("samples lost");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * LoggedSamples);
}
BENCHMARK(HarvestLoggedRun_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
