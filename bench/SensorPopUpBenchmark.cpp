// A sensor pop-up over a device whose cap text and ozone sensitivity reads take 100 ms each: opening
// it (the adapter handed out, then every row's metadata and value read) and refreshing it while open
// (every row read again, as after an edit). The baselines read the device at every row, as the adapter
// did before it kept its reads for the pop-up.
#include "bench/BenchApplication.h"
#include "tests/support/hardware/SlowProbeSensor.h"

#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"

#include <QMetaObject>
#include <QMetaProperty>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr std::chrono::milliseconds DeviceReadTime(100);
// An optical-cap sensor: its rows read the cap text; the ozone row reads the sensitivity.
constexpr int CapSensorId = 236;

// Every row's metadata, then its value; uncached: the device is asked at every row.
void Refresh(PropertySensorAdapter& adapter, bool uncached)
{
    const QMetaObject* meta = adapter.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        if (uncached)
            adapter.ForgetDeviceReads();
        benchmark::DoNotOptimize(adapter.GetMetaData(name));
        if (uncached)
            adapter.ForgetDeviceReads();
        benchmark::DoNotOptimize(meta->property(i).read(&adapter));
    }
}

void Run(benchmark::State& state, bool open, bool uncached)
{
    BenchApplication();
    SlowProbeSensor sensor(CapSensorId, DeviceReadTime);
    PropertySensorAdapter adapter(&sensor);
    Refresh(adapter, false);
    const int before = sensor.mProbe.mReads + sensor.mOzoneReads;
    for (auto _ : state) {
        // What the adapter cache does when a pop-up asks for the adapter.
        if (open)
            adapter.ForgetDeviceReads();
        Refresh(adapter, uncached);
    }
    const int reads = sensor.mProbe.mReads + sensor.mOzoneReads - before;
    state.counters["device_reads"] = double(reads) / double(state.iterations());
}

void SensorPopUpOpen(benchmark::State& state)
{
    Run(state, true, false);
}

void SensorPopUpOpen_Baseline(benchmark::State& state)
{
    Run(state, true, true);
}

void SensorPopUpRefresh(benchmark::State& state)
{
    Run(state, false, false);
}

void SensorPopUpRefresh_Baseline(benchmark::State& state)
{
    Run(state, false, true);
}

} // namespace

BENCHMARK(SensorPopUpOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(SensorPopUpOpen_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(SensorPopUpRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(SensorPopUpRefresh_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
