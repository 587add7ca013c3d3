// A recording of 1000 s of test time from one sensor at 10 kHz, the whole road: the experiment
// controller starts a new run, the hardware manager's data poll (every 50 ms of the test clock) hands
// the sensor 500 raw frames from a scripted interface, the sensor's macros turn them into volts and
// the repository stores them in the run's data set; then the controller stops. The baseline appends
// the same blocks of volts to a data set stored as the run stores them (times on the sampling
// interval, values in a number cache). Every sample must be stored.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "bench/BenchApplication.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"
#include "tests/support/timing/TestClock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int PollMilliseconds = 50;
constexpr int FramesPerPoll = 500; // 10 kHz for 50 ms
constexpr int PollCount = 1000 * 1000 / PollMilliseconds;
constexpr int64_t RecordedSamples = int64_t(PollCount) * FramesPerPoll;
constexpr double Period = 1e-4;

int RawAt(int frame)
{
    return (frame * 37) & 0x7FFF;
}

QByteArray PollFrames()
{
    QVector<int> raws;
    raws.reserve(FramesPerPoll);
    for (int i = 0; i < FramesPerPoll; ++i)
        raws.append(RawAt(i));
    return SamplingCatalog::Frames(raws);
}

void ControllerRecording(benchmark::State& state)
{
    BenchApplication();
    TemporaryStaging();
    auto clock = std::make_unique<TestClock>();
    UsbDriverMgrList::CreateManagers(true);
    SamplingCatalog::Load();
    OrvikHardware::Create(true, HardwareBuses());
    OrvikHardware& hub = *OrvikHardware::Instance();
    ZDataRepository::CreateInstance();
    ZExperimentControl* control = ZExperimentControl::Instance();
    control->Initialize();
    CallJournal journal;
    auto* iface = new RecordingInterface(journal, QStringLiteral("Bench"), 4);
    hub.AppendInterface(iface);
    iface->SetConnected(true);
    iface->BuildChannels(SamplingCatalog::InterfaceId);
    OrvikSensor* sensor = iface->PlaceSensor(SamplingCatalog::FastSensor, 0);
    if (!sensor) {
        state.SkipWithError("no sensor");
        return;
    }
    sensor->Announce();
    iface->FeedOnEveryPoll(sensor, PollFrames());
    control->GetActiveSettings()->SetCommonSamplingRate(
        SamplingRate(1.0 / Period, int32_t(SamplingRate::Hertz)));
    OrvikMeasurement* volts = sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement);
    auto* mirror
        = dynamic_cast<ZSensorMeasurement*>(ZDataRepository::Instance()->GetDataSource(volts->GetEUID()));

    for (auto _ : state) {
        ZNumberedObjectID run;
        if (!control->RecordNewRun(run)) {
            state.SkipWithError("the recording did not start");
            break;
        }
        for (int poll = 0; poll < PollCount; ++poll) {
            clock->AdvanceMs(PollMilliseconds);
            hub.PollForData();
        }
        control->Stop();
        state.PauseTiming();
        const QUuid runId
            = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run.GetNumber()));
        ZDataSet* recorded = mirror && !runId.isNull() ? mirror->LookupDataSet(runId) : nullptr;
        if (!recorded || int64_t(recorded->GetCount()) != RecordedSamples)
            state.SkipWithError("samples lost");
        // Each run holds ten million samples: it goes before the next.
        control->DeleteRun(run, false, 0, QUuid());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * RecordedSamples);
    control->Cleanup();
    ZDataRepository::DestroyInstance();
    OrvikHardware::Destroy();
}
BENCHMARK(ControllerRecording)->Unit(benchmark::kMillisecond);

void ControllerRecording_Baseline(benchmark::State& state)
{
    TemporaryStaging();
    QVector<ZDataValue> values(FramesPerPoll);
    for (int i = 0; i < FramesPerPoll; ++i)
        values[i] = ZDataValue::MakeSet(2.0 * RawAt(i) + 1.0);
    QVector<ZDataValue> times(FramesPerPoll);
    for (auto _ : state) {
        ZDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
            new ZIntervalCache(Period), new ZDataCache(false), nullptr);
        for (int poll = 0; poll < PollCount; ++poll) {
            const int64_t first = int64_t(poll) * FramesPerPoll;
            for (int i = 0; i < FramesPerPoll; ++i)
                times[i] = ZDataValue::MakeSet(double(first + i) * Period);
            dataSet.AppendValues(times, values);
        }
        if (int64_t(dataSet.GetCount()) != RecordedSamples)
            state.SkipWithError("samples lost");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * RecordedSamples);
}
BENCHMARK(ControllerRecording_Baseline)->Unit(benchmark::kMillisecond);
} // namespace
