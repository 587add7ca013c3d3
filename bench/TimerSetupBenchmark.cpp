// Two gate adapters reported on a sensor-bus interface, a photogate and a period timer on each of their
// eight ports, every hub event delivered and the event loop run to idle, with a timer set-up model
// alive as the timer tool keeps one; against the same attach with no model. The hardware is made
// before and dropped after each attach, outside the timing. The valid timers of a chosen gate pair
// are also timed alone: the catalog answers them from its loaded model.
#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "bench/BenchApplication.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Photogate = 22128;
constexpr int PeriodTimer = 21006;
constexpr int TimingPorts = 8;

void LoadCatalog()
{
    BenchApplication();
    SetResourceDir(QDir(QStringLiteral(VELMARIN_BENCH_RESOURCE_DIR)));
    if (!ZDatasheetCatalog::Instance().IsLoaded()) {
        ZDatasheetCatalog::Instance().Load();
        ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu"));
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The two adapters on the bus's ports, a photogate and a timer on every adapter port; the sensors made.
int AttachTimingHardware(ScriptedInterface& bus)
{
    const int adapters[] = { 2055, 266 };
    for (int port = 0; port < 2; ++port) {
        bus.GetOrvikChannels()[port]->SetPlugged(true);
        bus.Report(port, adapters[port]);
    }
    TolvaneDigitalInterface* ports = OrvikHardware::Instance()->FindTolvaneDigitalInterface();
    int made = 0;
    for (int position = 0; ports && position < TimingPorts; ++position) {
        OrvikInterfaceChannel* channel = ports->GetOrvikChannels().value(position);
        if (!channel)
            continue;
        channel->SetProbeType(Photogate);
        made += ports->AddSensorToChannel(channel, PeriodTimer, false) ? 1 : 0;
    }
    QCoreApplication::processEvents();
    return made;
}

void AttachWithModel(benchmark::State& state, bool withModel)
{
    LoadCatalog();
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OrvikHardware::Create(true, HardwareBuses());
        auto* bus = new ScriptedInterface(3);
        OrvikHardware::Instance()->AppendInterface(bus);
        std::unique_ptr<TimerSetupHelper> model;
        if (withModel) {
            model = std::make_unique<TimerSetupHelper>();
            model->RefreshDevices(true);
            model->RefreshTimers(false);
        }
        state.ResumeTiming();
        made = AttachTimingHardware(*bus);
        state.PauseTiming();
        model.reset();
        OrvikHardware::Destroy();
        state.ResumeTiming();
    }
    if (made != TimingPorts)
        state.SkipWithError("the timing sensors were not made");
}

void TimerSetupAttach(benchmark::State& state)
{
    AttachWithModel(state, true);
}
BENCHMARK(TimerSetupAttach)->Unit(benchmark::kMicrosecond);

void TimerSetupAttach_Baseline(benchmark::State& state)
{
    AttachWithModel(state, false);
}
BENCHMARK(TimerSetupAttach_Baseline)->Unit(benchmark::kMicrosecond);

void TimerSetupValidTimers(benchmark::State& state)
{
    LoadCatalog();
    OrvikHardware::Create(true, HardwareBuses());
    auto* bus = new ScriptedInterface(3);
    OrvikHardware::Instance()->AppendInterface(bus);
    AttachTimingHardware(*bus);
    TimerSetupHelper model;
    model.SetState(TimerSetupState::NewPreconfigured);
    model.RefreshDevices(false);
    QVector<bool> selected(model.GetDeviceCount(), false);
    if (selected.size() >= 3)
        selected[0] = selected[2] = true;
    bool same = false;
    model.ChooseDevices(false, 2, selected, same);
    int valid = 0;
    for (auto _ : state) {
        valid = model.FindValidTimers(false);
        benchmark::DoNotOptimize(valid);
    }
    state.counters["valid_timers"] = valid;
    OrvikHardware::Destroy();
}
BENCHMARK(TimerSetupValidTimers)->Unit(benchmark::kMicrosecond);

} // namespace
