// The computer-sound driver's drain of one 50 ms poll at 48 kHz (2400 signed 16-bit samples) from its
// sink into the sensor, whose raw and wave measurements take them into their sample buffers; against
// the sensor decoding the same values already converted (the part every interface's delivery shares).
// The recorder's write into the sink is outside the timed part. Counter: heap allocations per drain.
#include "bench/AllocationCounter.h"
#include "bench/BenchApplication.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/computer/ComputerSoundSensorDriver.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include <QBuffer>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int DrainSamples = 2400;
constexpr int SampleRate = 48000;

const char SoundBenchCatalog[] = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Sensors>
    <Sensor ID="33000" Name="Sound" DefaultRate="44100Hz" MaxRate="48000Hz" MinRate="1s">
      <Measurement ID="0" Name="Raw" Type="RawDigital" DataSize="8" Internal="1"/>
      <Measurement ID="1" Name="Wave" Type="LinearConv" Inputs="0" Params="3.0517578125e-05,0" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

QByteArray PollBytes()
{
    QByteArray bytes(DrainSamples * 2, Qt::Uninitialized);
    for (int i = 0; i < DrainSamples; ++i)
        qToLittleEndian<qint16>(qint16((i * 97) % 65536 - 32768), bytes.data() + 2 * i);
    return bytes;
}

// The hub with its computer interface and one sound sensor whose scripted recorder records at 48 kHz.
class SoundRig
{
public:
    SoundRig()
    {
        QBuffer catalog;
        catalog.setData(SoundBenchCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        QAudioFormat format = ScriptedAudioRecorder::DefaultFormat();
        format.setSampleRate(SampleRate);
        mVideo.mAudioFormat = format;
        OrvikHardware::Create(true, HardwareBuses());
        mHub = OrvikHardware::Instance();
        mHub->SetVideoServices(&mVideo.Services());
        ComputerInterface* computer = mHub->GetComputerInterface();
        OrvikInterfaceChannel* channel = computer->GetOrvikChannels().at(ComputerInterface::ChannelsPerKind);
        OrvikSensor* sensor = computer->AddSensorToChannel(channel, ComputerInterface::SoundSensorId, false);
        mSensor = sensor;
        mDriver = computer->GetSoundDriver(sensor);
        mHub->StartSampling(false);
        mRecorder = mVideo.LastMicrophone();
    }
    ~SoundRig()
    {
        mHub->StopSampling(false, false);
        OrvikHardware::Destroy();
    }

    void Receive(const QByteArray& bytes) { mRecorder->Push(bytes, { int(bytes.size()) }); }
    void Drain() { mDriver->DrainSink(); }
    OrvikSensor* Sensor() const { return mSensor; }

private:
    ScriptedVideoServices mVideo;
    OrvikHardware* mHub = nullptr;
    OrvikSensor* mSensor = nullptr;
    ComputerSoundSensorDriver* mDriver = nullptr;
    ScriptedAudioRecorder* mRecorder = nullptr;
};

void ComputerSoundDrain(benchmark::State& state)
{
    BenchApplication();
    SoundRig rig;
    const QByteArray bytes = PollBytes();
    rig.Receive(bytes);
    rig.Drain();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Receive(bytes);
        const long long before = AllocationCount();
        state.ResumeTiming();
        rig.Drain();
        state.PauseTiming();
        allocations += AllocationCount() - before;
        state.ResumeTiming();
    }
    state.counters["allocs_per_drain"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * DrainSamples);
}

// The sensor's decode of the values the drain would hand it.
void ComputerSoundDrain_BaselineSensor(benchmark::State& state)
{
    BenchApplication();
    SoundRig rig;
    const QByteArray bytes = PollBytes();
    std::vector<double> values(DrainSamples);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (int i = 0; i < DrainSamples; ++i)
        values[size_t(i)] = double(qFromLittleEndian<qint16>(data + 2 * i));
    const auto* raw = reinterpret_cast<const uint8_t*>(values.data());
    const auto length = int32_t(values.size() * sizeof(double));
    for (auto _ : state)
        rig.Sensor()->DeliverRawSamples(raw, length, false);
    state.SetItemsProcessed(state.iterations() * DrainSamples);
}

} // namespace

BENCHMARK(ComputerSoundDrain)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComputerSoundDrain_BaselineSensor)->Unit(benchmark::kMicrosecond);
