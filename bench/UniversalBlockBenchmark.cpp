// A 65,532-byte type-4 block (32,766 samples of one analog input) through the universal interface's
// decoder: volts, channel scaling, time alignment, a sensor's macros and its buffer to its measurements'
// blocks; against a loop that converts the same words to volts and pairs into a preallocated array.
// Counter: samples per second.
// And one data poll of the universal interface with 8 MiB of such blocks queued in its device (from a
// simulated interface on the simulated bus): it returns after its 100 ms budget and the block in hand;
// beside it, as a time of its own, memcpy of the bytes it consumed. Counters: the poll's milliseconds and
// megabytes consumed.
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include <QBuffer>
#include <QDomDocument>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int BlockWords = 65532 / 2;
constexpr int ProbeChannel = 2;
constexpr int BacklogBytes = 8 * 1024 * 1024;
constexpr int StartAtOnce = 0xFFFE;

const char BenchCatalog[] = R"(<Datasheets Version="1"><Interfaces><Interface ID="22" NameTag="RQ620">
<Channel ID="0" Type="Tolvane"/><Channel ID="1" Type="Tolvane"/>
<Channel ID="2" Type="CIAnalog"/><Channel ID="3" Type="CIAnalog"/></Interface></Interfaces></Datasheets>)";

const char ProbeSheet[] = R"(<Sensor ID="1" DefaultRate="10000Hz">
<Measurement ID="4" Type="RawDigital" DataSize="8" Visible="1"/>
<Measurement ID="1" Type="LinearConv" Inputs="4" Params="1,-10" Visible="1"/></Sensor>)";

QByteArray AnalogBlock()
{
    QByteArray block(4 + 2 * BlockWords, '\0');
    block[0] = char(0xC3);
    block[1] = char(4);
    qToLittleEndian<quint16>(quint16(2 * BlockWords), block.data() + 2);
    for (int i = 0; i < BlockWords; ++i)
        qToLittleEndian<quint16>(quint16((i * 37) & 0x3FFF), block.data() + 4 + 2 * i);
    return block;
}

void ReportSamples(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * BlockWords);
    state.counters["samples_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * BlockWords, benchmark::Counter::kIsRate);
}

// Before any interface is made: it lays out its channels from the catalog.
bool LoadBenchCatalog()
{
    QBuffer catalog;
    catalog.setData(BenchCatalog);
    return ZDatasheetCatalog::Instance().LoadFrom(catalog);
}

// The probe on the RQ620's analog input, its measurements buffered; false when the input is missing.
bool PlaceProbe(RQ940Interface& universal)
{
    OrvikInterfaceChannel* channel = universal.GetOrvikChannels().value(ProbeChannel);
    if (!channel)
        return false;
    QDomDocument document;
    document.setContent(QByteArray(ProbeSheet));
    auto* probe = new OrvikSensor;
    probe->BuildFromDatasheet(document.documentElement());
    for (OrvikMeasurement* measurement : probe->GetMeasurements(true))
        measurement->GetMacro()->SetBuffer(65536, true);
    probe->AttachToInterface(&universal);
    channel->SetSensor(probe);
    probe->SetChannels({ channel });
    probe->SetSamplePeriods(0.0001);
    probe->ResetForSampling();
    universal.UpdateScanList(0, 0);
    return true;
}

void DecodeAnalogBlock(benchmark::State& state)
{
    const bool loaded = LoadBenchCatalog();
    RQ940Interface universal(RQ940Interface::RQ620Type);
    if (!loaded || !PlaceProbe(universal)) {
        state.SkipWithError("no probe");
        return;
    }
    const QByteArray block = AnalogBlock();
    const auto* bytes = reinterpret_cast<const quint8*>(block.constData());
    for (auto _ : state) {
        universal.DecodeStream(bytes, block.size());
        benchmark::ClobberMemory();
    }
    ReportSamples(state);
}

// The same words to volts and (time, value) pairs of both measurements, in a plain loop.
void DecodeAnalogBlock_Baseline(benchmark::State& state)
{
    const QByteArray block = AnalogBlock();
    const auto* words = reinterpret_cast<const quint8*>(block.constData()) + 4;
    std::vector<double> pairs(4 * static_cast<std::size_t>(BlockWords));
    for (auto _ : state) {
        double* out = pairs.data();
        for (int i = 0; i < BlockWords; ++i) {
            const double volts = 10.0 - qFromLittleEndian<quint16>(words + 2 * i) * 20.0 / 16384.0;
            const double time = i * 0.0001;
            *out++ = time;
            *out++ = volts;
            *out++ = time;
            *out++ = volts - 10.0;
        }
        benchmark::DoNotOptimize(pairs.data());
        benchmark::ClobberMemory();
    }
    ReportSamples(state);
}

// The universal interface with its probe, its device on a simulated interface that sends only what it
// is given.
class BackloggedUniversal
{
public:
    BackloggedUniversal()
    {
        mBus.Plug(mSimulated);
        mDriver = std::make_unique<SimulatedUsbDriver>(mSimulated, mBus.Present().last());
        mUniversal.Device().SetUsbDriver(mDriver.get());
        mReady = mCatalogLoaded && PlaceProbe(mUniversal);
        const QByteArray block = AnalogBlock();
        while (mBacklog.size() + block.size() <= BacklogBytes)
            mBacklog += block;
    }
    bool IsReady() const { return mReady; }
    // Queues the backlog in the device and starts a run that streams nothing more.
    bool Fill()
    {
        mSimulated->IgnoreNextStart();
        mSimulated->InjectStreamBytes(mBacklog);
        if (!mUniversal.StartSampling(StartAtOnce))
            return false;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mUniversal.Device().BytesQueued() < mBacklog.size()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::yield();
        }
        return true;
    }
    // One data poll; the bytes it took.
    qint64 Poll()
    {
        const qint64 before = mUniversal.Device().BytesQueued();
        mUniversal.PollForData();
        return before - mUniversal.Device().BytesQueued();
    }
    void Stop() { mUniversal.StopSampling(); }
    const QByteArray& Backlog() const { return mBacklog; }

private:
    SimulatedUsbBus mBus;
    std::shared_ptr<SimulatedUniversalInterface> mSimulated
        = std::make_shared<SimulatedUniversalInterface>(UsbVendorSettings::MakerVendorId(), 14);
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    QByteArray mBacklog;
    bool mCatalogLoaded = LoadBenchCatalog();
    // Before the driver goes.
    RQ940Interface mUniversal { RQ940Interface::RQ620Type };
    bool mReady = false;
};

void ReportPoll(benchmark::State& state, double milliseconds, qint64 consumed)
{
    state.SetBytesProcessed(state.iterations() * consumed);
    state.counters["poll_ms"] = milliseconds / double(state.iterations());
    state.counters["consumed_mb"] = double(consumed) / (1024.0 * 1024.0);
}

void PollFromBacklog(benchmark::State& state)
{
    BackloggedUniversal universal;
    if (!universal.IsReady()) {
        state.SkipWithError("no probe");
        return;
    }
    double milliseconds = 0.0;
    qint64 consumed = 0;
    for (auto _ : state) {
        if (!universal.Fill()) {
            state.SkipWithError("the backlog was not queued");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        consumed = universal.Poll();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        milliseconds += took.count();
        universal.Stop();
    }
    ReportPoll(state, milliseconds, consumed);
}

// memcpy of as many bytes as one poll consumed: the floor of any poll, which decodes what this only
// copies.
void PollFromBacklog_BaselineMemcpy(benchmark::State& state)
{
    BackloggedUniversal universal;
    if (!universal.IsReady() || !universal.Fill()) {
        state.SkipWithError("the backlog was not queued");
        return;
    }
    const qint64 consumed = universal.Poll();
    universal.Stop();
    std::vector<char> out(size_t(std::max<qint64>(consumed, 1)));
    double milliseconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(out.data(), universal.Backlog().constData(), size_t(consumed));
        benchmark::ClobberMemory();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        milliseconds += took.count();
    }
    ReportPoll(state, milliseconds, consumed);
}

} // namespace

BENCHMARK(DecodeAnalogBlock);
BENCHMARK(DecodeAnalogBlock_Baseline);
// Each poll leaves its simulated device 8 MiB more of sent bytes to keep: a few polls tell.
BENCHMARK(PollFromBacklog)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(PollFromBacklog_BaselineMemcpy)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
