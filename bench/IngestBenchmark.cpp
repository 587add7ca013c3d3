// Four sensors at 10 kHz recorded by the repository for five minutes on the test clock: each 50 ms
// poll moves the clock on (the repository's timers run) and hands every sensor's stream its block of
// 500 samples; the sensor measurements store them, the master time measurements follow and the data
// timer keeps pace. The time is the real time of all the polls' work on the main thread; the counters
// give that of one poll (mean, 99th percentile, longest, and the longest on the thread's own clock),
// which must stay within 10 ms. Three layouts of the times: one fixed interval on one grid, fixed
// intervals on grids a quarter period apart, and times that are not fixed and interleave. The
// baseline copies the same blocks into vectors with room for the whole recording.
#include "bench/BenchApplication.h"
#include "bench/PollTimes.h"
#include "bench/SimulatedLiveSensors.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int SensorCount = 4;
constexpr int PollMilliseconds = 50;
constexpr int SamplesPerPoll = 500; // 10 kHz for 50 ms
constexpr int PollCount = 5 * 60 * 1000 / PollMilliseconds;
constexpr double Period = 1e-4;

enum Layout { OneGrid, ShiftedGrids, Interleaved };

double SampleTime(Layout layout, int sensor, int64_t sample)
{
    switch (layout) {
    case OneGrid:
        return double(sample) * Period;
    case ShiftedGrids:
        return (double(sample) + 0.25 * sensor) * Period;
    case Interleaved:
        break;
    }
    // Up to half a period late, so the times still rise; each sensor late by its own pattern.
    const int64_t jitter = (sample * 7919 + int64_t(sensor) * 104729) % 1000;
    return (double(sample) + double(jitter) * 0.5e-3) * Period;
}

// The (time, value) pairs of one poll of every sensor, one block after the other.
void FillIngestPoll(Layout layout, int poll, std::vector<double>& pairs)
{
    pairs.resize(size_t(SensorCount) * SamplesPerPoll * 2);
    for (int sensor = 0; sensor < SensorCount; ++sensor) {
        double* out = pairs.data() + size_t(sensor) * SamplesPerPoll * 2;
        for (int i = 0; i < SamplesPerPoll; ++i) {
            const int64_t sample = int64_t(poll) * SamplesPerPoll + i;
            out[2 * i] = SampleTime(layout, sensor, sample);
            out[2 * i + 1] = sensor + double(sample % 1000) * 1e-3;
        }
    }
}

const double* BlockOf(const std::vector<double>& pairs, int sensor)
{
    return pairs.data() + size_t(sensor) * SamplesPerPoll * 2;
}

// Runs the polls on the test clock; each poll's work is the clock's step and the delivery.
void RunIngestPolls(benchmark::State& state, TestClock& clock, Layout layout,
    const std::function<void(const std::vector<double>&)>& deliver)
{
    PollTimes times(PollCount);
    std::vector<double> pairs;
    for (int poll = 0; poll < PollCount; ++poll) {
        FillIngestPoll(layout, poll, pairs);
        times.Measure([&] {
            clock.AdvanceMs(PollMilliseconds);
            deliver(pairs);
        });
    }
    times.Report(state);
}

void IngestPolls(benchmark::State& state, Layout layout)
{
    BenchApplication();
    TemporaryStaging();
    for (auto _ : state) {
        // The clock goes in before the repository arms a timer, and out after it has gone.
        TestClock clock;
        ZDataRepository::CreateInstance();
        ZDataRepository& repository = *ZDataRepository::Instance();
        SimulatedLiveSensors sensors(repository, SensorCount, Period, layout != Interleaved);
        const std::vector<FakeSensorHardware::FakeMeasurement*>& measurements = sensors.mMeasurements;
        repository.BeginTimedCollection(
            1, 1, QStringLiteral("Run 1"), 1, 0.0, false, std::numeric_limits<double>::max());
        const QUuid runId = repository.GetCollectionState().mCurrentRunId;
        RunIngestPolls(state, clock, layout, [&](const std::vector<double>& pairs) {
            for (int sensor = 0; sensor < SensorCount; ++sensor) {
                FakeSensorHardware::FakeMeasurement& measurement = *measurements[size_t(sensor)];
                Korvel::ZNewDataEventArgs args(BlockOf(pairs, sensor), SamplesPerPoll, measurement.Handle());
                measurement.mStream.NewDataEvent.Raise(measurement.mStream, args);
            }
        });
        repository.FinishTimedCollection();
        const uint32_t expected = uint32_t(PollCount) * SamplesPerPoll;
        for (FakeSensorHardware::FakeMeasurement* measurement : measurements) {
            auto* mirror
                = dynamic_cast<ZSensorMeasurement*>(repository.GetDataSource(measurement->mFacts.mId));
            ZDataSet* run = mirror ? mirror->LookupDataSet(runId) : nullptr;
            if (!run || run->GetCount() != expected)
                state.SkipWithError("samples lost");
        }
        ZData::IDataRead* times = repository.GetMasterTime()->GetDataRead(runId);
        if (!times || times->GetCount() < expected)
            state.SkipWithError("the master time did not follow");
        ZDataRepository::DestroyInstance();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * PollCount * SamplesPerPoll * SensorCount);
}

void IngestPolls_Baseline(benchmark::State& state, Layout layout)
{
    for (auto _ : state) {
        // Room for the whole recording, so that only the copy is measured.
        std::vector<std::vector<double>> times(SensorCount);
        std::vector<std::vector<double>> values(SensorCount);
        for (int sensor = 0; sensor < SensorCount; ++sensor) {
            times[size_t(sensor)].reserve(size_t(PollCount) * SamplesPerPoll);
            values[size_t(sensor)].reserve(size_t(PollCount) * SamplesPerPoll);
        }
        TestClock clock;
        RunIngestPolls(state, clock, layout, [&](const std::vector<double>& pairs) {
            for (int sensor = 0; sensor < SensorCount; ++sensor) {
                const double* block = BlockOf(pairs, sensor);
                for (int i = 0; i < SamplesPerPoll; ++i) {
                    times[size_t(sensor)].push_back(block[2 * i]);
                    values[size_t(sensor)].push_back(block[2 * i + 1]);
                }
            }
        });
        benchmark::DoNotOptimize(times.data());
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * PollCount * SamplesPerPoll * SensorCount);
}

// Each layout with its baseline beside it.
const bool gIngestBenchmarks = [] {
    const std::pair<const char*, Layout> layouts[]
        = { { "one_grid", OneGrid }, { "shifted_grids", ShiftedGrids }, { "interleaved", Interleaved } };
    for (const auto& [name, layout] : layouts) {
        for (const auto& [prefix, run] : { std::make_pair("IngestPolls/", &IngestPolls),
                 std::make_pair("IngestPolls_Baseline/", &IngestPolls_Baseline) })
            benchmark::RegisterBenchmark((std::string(prefix) + name).c_str(), run, layout)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace
