// One add of a sensor to a channel and its removal, each pushed on the application's undo stack,
// with every hub event the two steps raise delivered before the push returns; with two listeners on
// the hub's sensor and measurement events, against the same pushes with nobody listening. The
// removed sensor and the commands are dropped between iterations, outside the timing.
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "bench/BenchApplication.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const char UndoCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="3" NameTag="Bus">
<Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/></Interface></Interfaces>
<Sensors><Sensor ID="1001" Name="Force" Class="1" DefaultRate="10Hz">
<Measurement ID="1" Name="Raw" Type="RawDigital" DataSize="2" Internal="1"/>
<Measurement ID="2" Name="Force" Type="LinearConv" Inputs="1" Params="0.01,0" Visible="1"/>
<Measurement ID="3" Name="Pull" Type="LinearConv" Inputs="1" Params="-0.01,0" Visible="1"/>
</Sensor></Sensors></Datasheets>)";

// A listener such as a set-up view: it counts what it hears.
class SetUpListener : public ZEventHandlerHost
{
public:
    explicit SetUpListener(OrvikHardware& hub)
    {
        hub.OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &SetUpListener::OnSensor));
        hub.OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SetUpListener::OnSensor));
        hub.OnSensorDisplayNameChanged.AddHandler(ZTwoArgDelegate(this, &SetUpListener::OnSensor));
        hub.OnMeasurementAdded.AddHandler(ZTwoArgDelegate(this, &SetUpListener::OnMeasurementAdded));
        hub.OnMeasurementRemoved.AddHandler(ZTwoArgDelegate(this, &SetUpListener::OnMeasurementRemoved));
    }
    long long mHeard = 0;

private:
    void OnSensor(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
    {
        mHeard += arguments.mSensor ? 1 : 0;
    }
    void OnMeasurementAdded(Korvel::IKorvel&, Korvel::MeasurementAddedEventArgs&) { ++mHeard; }
    void OnMeasurementRemoved(Korvel::IKorvel&, Korvel::MeasurementRemovedEventArgs&) { ++mHeard; }
};

void MeasureAddAndRemove(benchmark::State& state, int listenerCount)
{
    BenchApplication();
    QBuffer catalog;
    catalog.setData(UndoCatalog);
    ZDatasheetCatalog::Instance().LoadFrom(catalog);
    OrvikHardware::Create(true, HardwareBuses());
    OrvikHardware& hub = *OrvikHardware::Instance();
    auto* bus = new ScriptedInterface(3);
    hub.AppendInterface(bus);
    ZUndoStack::Initialize(true);
    std::vector<std::unique_ptr<SetUpListener>> listeners;
    for (int i = 0; i < listenerCount; ++i)
        listeners.push_back(std::make_unique<SetUpListener>(hub));
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    OrvikInterfaceChannel* channel = bus->GetOrvikChannels().value(0);
    for (auto _ : state) {
        ZUndoStack::Instance()->Push(new AddSensorUndoCommand(channel, 1001, true));
        OrvikSensor* sensor = channel->GetOrvikSensor();
        ZUndoStack::Instance()->Push(new RemoveSensorUndoCommand(sensor, channel, 1001, true));
        state.PauseTiming();
        const QUuid removed = sensor ? sensor->GetEUID() : QUuid();
        ZUndoStack::Instance()->Clear();
        hub.DeleteRemovedSensor(removed);
        state.ResumeTiming();
    }
    qInstallMessageHandler(previous);
    long long heard = 0;
    for (const auto& listener : listeners)
        heard += listener->mHeard;
    state.counters["events_per_iteration"]
        = double(heard) / double(state.iterations()) / std::max(1, listenerCount);
    listeners.clear();
    ZUndoStack::DestroyInstance();
    OrvikHardware::Destroy();
}

void SensorUndoPush(benchmark::State& state)
{
    MeasureAddAndRemove(state, 2);
}
BENCHMARK(SensorUndoPush)->Unit(benchmark::kMicrosecond);

void SensorUndoPush_Baseline(benchmark::State& state)
{
    MeasureAddAndRemove(state, 0);
}
BENCHMARK(SensorUndoPush_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace
