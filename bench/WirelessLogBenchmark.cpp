// A wireless sensor's full log memory (131,072 bytes of blocks, two channels, samples cut across
// blocks) parsed and decoded through the sensors' macros into their measurements, as a harvest does;
// against decoding the same samples from one flat array per channel. Counter: samples per second.
#include "bench/AllocationCounter.h"
#include "hardware/interfaces/wireless/WirelessLogParser.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDomDocument>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int LogBytes = 131072;
constexpr int BufferPairs = 16384;

std::unique_ptr<OrvikSensor> MakeLoggedSensor()
{
    QDomDocument document;
    document.setContent(
        QStringLiteral("<Sensor ID=\"1\" DefaultRate=\"100Hz\">"
                       "<Measurement ID=\"0\" Type=\"RawDigital\" DataSize=\"2\" Visible=\"1\"/>"
                       "<Measurement ID=\"1\" Type=\"LinearConv\" Inputs=\"0\" Params=\"0.01,2\" "
                       "Visible=\"1\"/></Sensor>"));
    auto sensor = std::make_unique<OrvikSensor>();
    sensor->BuildFromDatasheet(document.documentElement());
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(BufferPairs, true);
    sensor->SetSamplePeriods(0.01);
    sensor->SetDecimation(1);
    return sensor;
}

// The log as the device writes it, and each channel's sample bytes in order.
struct LoggedBytes
{
    QByteArray mLog;
    QByteArray mChannels[2];
};

LoggedBytes MakeLog()
{
    LoggedBytes bytes;
    QByteArray& log = bytes.mLog;
    log.append("\x01\x01\x01", 3);
    const char period[] = { 4, 5, 0, 0x10, 0x27, 0, 0, 4, 5, 1, 0x10, 0x27, 0, 0 };
    log.append(period, int(sizeof period));
    quint16 next = 0;
    for (int block = 0; log.size() < LogBytes; ++block) {
        const int channel = block % 2;
        // Odd payloads on channel 0 cut a sample at every other block.
        const int payload = std::min(channel == 0 ? 255 : 254, LogBytes - log.size() - 2);
        if (payload <= 0)
            break;
        QByteArray samples(payload, '\0');
        for (int i = 0; i < payload; ++i)
            samples[i] = char((next++ * 37) & 0x7F);
        log.append(char(64 + channel)).append(char(payload)).append(samples);
        bytes.mChannels[channel] += samples;
    }
    for (QByteArray& channel : bytes.mChannels)
        channel.truncate(channel.size() - channel.size() % 2);
    return bytes;
}

class DecodingReader : public WirelessLogParser::Reader
{
public:
    explicit DecodingReader(OrvikSensor** sensors)
        : mSensors(sensors)
    {
    }
    void OnSamples(int channel, const quint8* bytes, int count) override
    {
        mSensors[channel]->DeliverRawSamples(bytes, count, false);
    }

private:
    OrvikSensor** mSensors;
};

void Report(benchmark::State& state, long long before, const LoggedBytes& bytes)
{
    const int samples = (bytes.mChannels[0].size() + bytes.mChannels[1].size()) / 2;
    state.counters["samples_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * samples, benchmark::Counter::kIsRate);
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void HarvestLogMemory(benchmark::State& state)
{
    std::unique_ptr<OrvikSensor> owned[] = { MakeLoggedSensor(), MakeLoggedSensor() };
    OrvikSensor* sensors[] = { owned[0].get(), owned[1].get() };
    const LoggedBytes bytes = MakeLog();
    const long long before = AllocationCount();
    for (auto _ : state) {
        for (OrvikSensor* sensor : sensors)
            sensor->ResetForSampling();
        DecodingReader reader(sensors);
        WirelessLogParser parser(reader);
        parser.SetSampleSizes({ 2, 2 });
        parser.Parse(reinterpret_cast<const quint8*>(bytes.mLog.constData()), bytes.mLog.size());
        benchmark::ClobberMemory();
    }
    Report(state, before, bytes);
}

void HarvestLogMemory_Baseline(benchmark::State& state)
{
    std::unique_ptr<OrvikSensor> owned[] = { MakeLoggedSensor(), MakeLoggedSensor() };
    const LoggedBytes bytes = MakeLog();
    const long long before = AllocationCount();
    for (auto _ : state) {
        for (int channel = 0; channel < 2; ++channel) {
            owned[channel]->ResetForSampling();
            const QByteArray& flat = bytes.mChannels[channel];
            owned[channel]->DeliverRawSamples(
                reinterpret_cast<const uint8_t*>(flat.constData()), flat.size(), false);
        }
        benchmark::ClobberMemory();
    }
    Report(state, before, bytes);
}

} // namespace

BENCHMARK(HarvestLogMemory);
BENCHMARK(HarvestLogMemory_Baseline);
