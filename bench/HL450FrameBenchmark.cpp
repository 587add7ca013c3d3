// 32,768 HL450 sample frames of one analog input (range 1) through the interface's record decoder: the
// big-endian words to volts over the gain divisor and a sensor's macros with its buffer; against a loop
// that converts the same words and pairs them with their times into a preallocated array.
// Counter: samples per second.
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/halvex/HL450Interface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/halvex/HL450Driver.h"

#include <QBuffer>
#include <QDomDocument>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Feeds one prepared byte stream through a fully wired interface, and the same bytes through a
// bare loop. The stream has 3 bytes per frame, 98,304 in all, and is built outside the timing. A
// driver that accepts everything stands in for the device while the interface is prepared. Both
// benchmarks report through the same helper, so their rates count the same samples.
constexpr int HalvexFrames = 32768;

const char HalvexBenchCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="9" NameTag="HL450">
<Channel ID="0" Type="CIAnalog"/><Channel ID="1" Type="CIAnalog"/></Interface></Interfaces></Datasheets>)";

const char HalvexProbeSheet[] = R"(<Sensor ID="1" DefaultRate="10000Hz">
<Measurement ID="0" Type="RawDigital" DataSize="8" Visible="1"/></Sensor>)";

// Takes every command, the configuration block included.
class AcceptingHL450Driver : public HL450Driver
{
public:
    bool Connect() override { return true; }
    bool Read(QByteArray&) override { return true; }
    // The reply is optional, hence the null check; a caller that wants one gets a single zero
    // byte.
    bool Transfer(int, const QByteArray&, QByteArray* reply) override
    {
        if (reply)
            *reply = QByteArray(1, '\0');
        return true;
    }
};

QByteArray HalvexFrameStream()
{
    QByteArray stream(3 * HalvexFrames, '\0');
    for (int i = 0; i < HalvexFrames; ++i) {
        stream[3 * i] = char(0x10);
        // The word follows the frame's first byte. The mask keeps it from going negative: frame 1
        // holds 37, frame 885 holds 32745, and frame 886 (32782) wraps to 14.
        qToBigEndian<qint16>(qint16((i * 37) & 0x7FFF), stream.data() + 3 * i + 1);
    }
    return stream;
}

void ReportHalvexSamples(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * HalvexFrames);
    state.counters["samples_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * HalvexFrames, benchmark::Counter::kIsRate);
}

void DecodeHL450Frames(benchmark::State& state)
{
    QBuffer catalog;
    catalog.setData(HalvexBenchCatalog);
    // The catalog is loaded before the interface is constructed, so that its channel list is there
    // to be looked up; a null channel below ends the run.
    const bool loaded = ZDatasheetCatalog::Instance().LoadFrom(catalog);
    HL450Interface iface;
    OrvikInterfaceChannel* channel = iface.GetOrvikChannels().value(0);
    if (!loaded || !channel) {
        state.SkipWithError("no channel");
        return;
    }
    QDomDocument document;
    document.setContent(QByteArray(HalvexProbeSheet));
    auto* probe = new OrvikSensor;
    probe->BuildFromDatasheet(document.documentElement());
    // 65536 is twice the number of frames in one DecodeStream call.
    for (OrvikMeasurement* measurement : probe->GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(65536, true);
    probe->AttachToInterface(&iface);
    // Channel and sensor are linked in both directions: the channel is told its sensor here, and
    // the sensor its channels on the next line.
    channel->SetSensor(probe);
    probe->SetChannels({ channel });
    // 0.0001 s is the period of the sheet's 10000 Hz rate and also the time step of the baseline.
    probe->SetSamplePeriods(0.0001);
    probe->SetGain(1);
    iface.SetDriver(std::make_unique<AcceptingHL450Driver>());
    if (!iface.PrepareSampling()) {
        state.SkipWithError("not prepared");
        return;
    }
    const QByteArray stream = HalvexFrameStream();
    const auto* bytes = reinterpret_cast<const quint8*>(stream.constData());
    for (auto _ : state) {
        // The length is a whole number of 3-byte frames, so a pass does not end in the middle of
        // one.
        iface.DecodeStream(bytes, stream.size());
        benchmark::ClobberMemory();
    }
    ReportHalvexSamples(state);
}

void DecodeHL450Frames_Baseline(benchmark::State& state)
{
    const QByteArray stream = HalvexFrameStream();
    const auto* bytes = reinterpret_cast<const quint8*>(stream.constData());
    std::vector<double> pairs(2 * static_cast<std::size_t>(HalvexFrames));
    for (auto _ : state) {
        double* out = pairs.data();
        // The offset of 1 skips the frame's first byte. A word of 16384 becomes 16384 / 3276.8 =
        // 5.0 and then 0.5; the times run from 0 to 3.2767 s.
        for (int i = 0; i < HalvexFrames; ++i) {
            *out++ = i * 0.0001;
            *out++ = qFromBigEndian<qint16>(bytes + 3 * i + 1) / 3276.8 / 10.0;
        }
        // Letting the pointer escape, together with the clobber after it, keeps the compiler from
        // dropping stores that nothing reads.
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportHalvexSamples(state);
}

} // namespace

BENCHMARK(DecodeHL450Frames);
BENCHMARK(DecodeHL450Frames_Baseline);
