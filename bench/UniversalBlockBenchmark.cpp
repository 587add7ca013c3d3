// A 65,532-byte type-4 block (32,766 samples of one analog input) through the universal interface's
// decoder: volts, channel scaling, time alignment, a sensor's macros and its buffer to its measurements'
// blocks; against a loop that converts the same words to volts and pairs into a preallocated array.
// Counter: samples per second.
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QBuffer>
#include <QDomDocument>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int BlockWords = 65532 / 2;
constexpr int ProbeChannel = 2;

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

void DecodeAnalogBlock(benchmark::State& state)
{
    QBuffer catalog;
    catalog.setData(BenchCatalog);
    if (!ZDatasheetCatalog::Instance().LoadFrom(catalog)) {
        state.SkipWithError("the catalog did not load");
        return;
    }
    RQ940Interface universal(RQ940Interface::RQ620Type);
    OrvikInterfaceChannel* channel = universal.GetOrvikChannels().value(ProbeChannel);
    if (!channel) {
        state.SkipWithError("no analog input");
        return;
    }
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

} // namespace

BENCHMARK(DecodeAnalogBlock);
BENCHMARK(DecodeAnalogBlock_Baseline);
