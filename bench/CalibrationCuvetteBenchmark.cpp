// The cuvette readings of the calibration model: a blank and then a standard reading, each settling
// for 1.2 s, while the hardware manager polls on its timers and a 10 ms probe timer runs; against the
// same time of polling with no reading. Counter: the largest gap between the probe's ticks, which a
// reading that blocked the thread would stretch to its settling time.
#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "bench/BenchApplication.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int ProbeMs = 10;
// Both readings and a little after them.
constexpr int RunMs = 2 * CalibrationHelper::CuvetteSettleMs + 100;

double LargestProbeGapMs(bool withReadings)
{
    UsbDriverMgrList::CreateManagers(true);
    SamplingCatalog::Load();
    OrvikHardware::Create(true, HardwareBuses());
    OrvikHardware* hub = OrvikHardware::Instance();
    CallJournal journal;
    auto* iface = new RecordingInterface(journal, QStringLiteral("Cuvette"), 4);
    hub->AppendInterface(iface);
    iface->SetConnected(true);
    iface->BuildChannels(SamplingCatalog::InterfaceId);
    OrvikSensor* instrument = iface->PlaceSensor(SamplingCatalog::SlowSensor, 0);
    double largest = 0.0;
    {
        CalibrationHelper helper(nullptr);
        std::vector<std::chrono::steady_clock::time_point> ticks;
        QTimer probe;
        probe.setInterval(ProbeMs);
        QObject::connect(
            &probe, &QTimer::timeout, [&ticks] { ticks.push_back(std::chrono::steady_clock::now()); });
        QEventLoop loop;
        if (withReadings && instrument) {
            const QUuid id = instrument->GetEUID();
            QTimer::singleShot(0, &loop, [&helper, id] {
                helper.CalibrateCuvette(
                    id, true, [&helper, id](bool) { helper.CalibrateCuvette(id, false, nullptr); });
            });
        }
        QTimer::singleShot(RunMs, &loop, &QEventLoop::quit);
        hub->StartTimers();
        probe.start();
        loop.exec();
        probe.stop();
        hub->StopTimers();
        for (std::size_t i = 1; i < ticks.size(); ++i)
            largest = std::max(
                largest, std::chrono::duration<double, std::milli>(ticks[i] - ticks[i - 1]).count());
    }
    OrvikHardware::Destroy();
    return largest;
}

void CuvetteReadings(benchmark::State& state)
{
    BenchApplication();
    double largest = 0.0;
    for (auto _ : state)
        largest = std::max(largest, LargestProbeGapMs(true));
    state.counters["probe_gap_max_ms"] = largest;
}

void CuvetteReadings_Baseline(benchmark::State& state)
{
    BenchApplication();
    double largest = 0.0;
    for (auto _ : state)
        largest = std::max(largest, LargestProbeGapMs(false));
    state.counters["probe_gap_max_ms"] = largest;
}

} // namespace

BENCHMARK(CuvetteReadings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(CuvetteReadings_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
