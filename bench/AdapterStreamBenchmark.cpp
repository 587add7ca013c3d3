// A block of 4096 units of each digital adapter format (event packets, state records, two-port records),
// every unit an edge of one of two ports, through the adapter interface's decoder while a custom timer
// times the ports from one to the other, in a run the hardware manager started; against a loop that
// unpacks the same units into an array of (time, port, type) and runs the same timer over it, a plain
// two-step match writing (time, interval) pairs ("ratio"; the unpacking alone, which times nothing, is
// the floor, "Unpack ratio"). The decoder counts its heap allocations per block, which must be none.
#include "bench/AllocationCounter.h"
#include "bench/BenchApplication.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikTimerEvent.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"

#include <QBuffer>
#include <QByteArray>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Units = 4096;

const char AdapterCatalog[] = R"(<Datasheets Version="1"><Sensors>
<Sensor ID="21000" Name="Custom Timer" Class="3" DefaultRate="10000Hz"/>
<Sensor ID="266" Name="Gate" Class="0" DefaultRate="500Hz"><Measurement ID="0" Type="RawDigital" DataSize="1" Internal="1"/></Sensor>
<Sensor ID="2055" Name="State" Class="0" DefaultRate="500Hz"><Measurement ID="0" Type="RawDigital" DataSize="1" Internal="1"/>
<Measurement ID="1" Type="RawDigital" DataSize="2" Internal="1"/></Sensor>
<Sensor ID="1128" Name="Two" Class="0" DefaultRate="100Hz"><Measurement ID="0" Type="RawDigital" DataSize="4"/>
<Measurement ID="1" Type="RawDigital" DataSize="1"/><Measurement ID="2" Type="RawDigital" DataSize="1"/>
<Measurement ID="3" Type="RawDigital" DataSize="1"/></Sensor>
</Sensors></Datasheets>)";

// The units: every one an edge, port 0 and port 1 by turns, both rising and falling.
QByteArray Stream(int adapter)
{
    QByteArray stream;
    if (adapter == 266) {
        for (int packet = 0; packet < Units / 5; ++packet) {
            stream.append(char(0xA0));
            for (int event = 0; event < 5; ++event) {
                const int unit = packet * 5 + event;
                stream.append(char(0x02 | ((unit % 2) << 2) | ((unit / 2) % 2)));
                const quint16 value = quint16(unit * 7);
                stream.append(char(value & 0xFF)).append(char(value >> 8));
            }
        }
    } else if (adapter == 2055) {
        for (int unit = 0; unit < Units; ++unit) {
            const int state = (unit + 1) % 4;
            stream.append(char(((unit % 64) == 63 ? 0x10 : 0) | state));
            const quint16 ticks = quint16(unit * 16);
            stream.append(char(ticks & 0xFF)).append(char(ticks >> 8));
        }
    } else {
        for (int unit = 0; unit < Units; ++unit) {
            QByteArray record(7, '\0');
            qToLittleEndian<qint32>(unit * 50, record.data());
            record[4] = char((unit + 1) % 4);
            stream += record;
        }
    }
    return stream;
}

// The manager with one adapter of the format, its ports timed by one custom timer, sampling.
class AdapterRig
{
public:
    explicit AdapterRig(int adapter)
    {
        BenchApplication();
        UsbDriverMgrList::CreateManagers(true);
        QBuffer catalog;
        catalog.setData(AdapterCatalog);
        ZDatasheetCatalog::Instance().LoadFrom(catalog);
        OrvikHardware::Create(true, HardwareBuses());
        OrvikHardware* hub = OrvikHardware::Instance();
        mAdapter = hub->CreateUnconnectedSensor(adapter);
        TolvaneDigitalInterface* adapters = hub->GetTolvaneDigitalInterface(true);
        Korvel::ICustomTimer* timer = hub->GetDigitalInterface()->CreateCustomTimer(QString());
        if (!mAdapter || !timer)
            return;
        timer->AddChannelTest(adapters->GetPortChannel(mAdapter, 0), OrvikTimerEvent::Blocked);
        timer->AddChannelTest(adapters->GetPortChannel(mAdapter, 1), OrvikTimerEvent::Blocked);
        mReady = hub->StartSampling(false) == 0;
    }
    ~AdapterRig() { OrvikHardware::Destroy(); }
    bool IsReady() const { return mReady; }
    void Decode(const QByteArray& stream)
    {
        OrvikHardware::Instance()->FindTolvaneDigitalInterface()->DecodeAdapterData(
            mAdapter, reinterpret_cast<const uint8_t*>(stream.constData()), stream.size(), false);
    }

private:
    OrvikSensor* mAdapter = nullptr;
    bool mReady = false;
};

void DecodeStream(benchmark::State& state, int adapter)
{
    AdapterRig rig(adapter);
    if (!rig.IsReady()) {
        state.SkipWithError("no adapter");
        return;
    }
    const QByteArray stream = Stream(adapter);
    rig.Decode(stream);
    const long long before = AllocationCount();
    for (auto _ : state) {
        rig.Decode(stream);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * Units);
}

struct Unpacked
{
    double mTime;
    int mPort;
    int mType;
};

// The timer of the rig over the unpacked edges: blocked on port 0, then blocked on port 1; each
// completion gives the interval at the second edge's time.
struct PlainTimer
{
    int mStep = 0;
    double mStart = 0.0;

    int Run(const std::vector<Unpacked>& events, int count, std::vector<double>& pairs)
    {
        int results = 0;
        for (int at = 0; at < count; ++at) {
            const Unpacked& event = events[static_cast<std::size_t>(at)];
            if (event.mType != 1 || event.mPort != mStep)
                continue;
            if (mStep == 0)
                mStart = event.mTime;
            if (++mStep < 2)
                continue;
            mStep = 0;
            pairs[static_cast<std::size_t>(2 * results)] = event.mTime;
            pairs[static_cast<std::size_t>(2 * results + 1)] = event.mTime - mStart;
            ++results;
        }
        return results;
    }
};

// The same units into a preallocated array, each format by its layout; with the timer over them.
void UnpackStream(benchmark::State& state, int adapter, bool timed)
{
    const QByteArray stream = Stream(adapter);
    const auto* bytes = reinterpret_cast<const quint8*>(stream.constData());
    std::vector<Unpacked> events(2 * Units);
    std::vector<double> pairs(4 * Units);
    PlainTimer timer;
    for (auto _ : state) {
        int count = 0;
        if (adapter == 266) {
            double base = 0.0;
            for (int at = 0; at + 16 <= stream.size(); at += 16) {
                for (const quint8* record = bytes + at + 1; record < bytes + at + 16; record += 3) {
                    const quint16 value = qFromLittleEndian<quint16>(record + 1);
                    if (record[0] & 0x10)
                        base = value * 0.065536;
                    else if (record[0] & 0x02)
                        events[count++]
                            = { value / 1e6 + base, (record[0] >> 2) & 3, (record[0] & 1) ? 1 : 2 };
                }
            }
        } else {
            const int unit = adapter == 2055 ? 3 : 7;
            int previous = 0;
            double base = 0.0;
            for (int at = 0; at + unit <= stream.size(); at += unit) {
                const quint8* record = bytes + at;
                int inputs = 0;
                double time = 0.0;
                if (adapter == 2055) {
                    if (record[0] & 0x10)
                        base += 0.196608;
                    inputs = record[0] & 0x0F;
                    time = qFromLittleEndian<quint16>(record + 1) * 0.000003 + base;
                } else {
                    inputs = record[4];
                    time = qFromLittleEndian<qint32>(record) / 500000.0;
                }
                for (int port = 0; port < 2; ++port) {
                    if ((inputs ^ previous) & (1 << port))
                        events[count++] = { time, port, (inputs >> port) & 1 ? 1 : 2 };
                }
                previous = inputs;
            }
        }
        if (timed)
            benchmark::DoNotOptimize(timer.Run(events, count, pairs));
        benchmark::DoNotOptimize(events.data());
        benchmark::DoNotOptimize(pairs.data());
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Units);
}

void DecodeEventPackets(benchmark::State& state)
{
    DecodeStream(state, 266);
}
void DecodeEventPackets_Baseline(benchmark::State& state)
{
    UnpackStream(state, 266, true);
}
void DecodeEventPackets_BaselineUnpack(benchmark::State& state)
{
    UnpackStream(state, 266, false);
}
void DecodeStateRecords(benchmark::State& state)
{
    DecodeStream(state, 2055);
}
void DecodeStateRecords_Baseline(benchmark::State& state)
{
    UnpackStream(state, 2055, true);
}
void DecodeStateRecords_BaselineUnpack(benchmark::State& state)
{
    UnpackStream(state, 2055, false);
}
void DecodeTwoPortRecords(benchmark::State& state)
{
    DecodeStream(state, 1128);
}
void DecodeTwoPortRecords_Baseline(benchmark::State& state)
{
    UnpackStream(state, 1128, true);
}
void DecodeTwoPortRecords_BaselineUnpack(benchmark::State& state)
{
    UnpackStream(state, 1128, false);
}

} // namespace

BENCHMARK(DecodeEventPackets);
BENCHMARK(DecodeEventPackets_Baseline);
BENCHMARK(DecodeEventPackets_BaselineUnpack);
BENCHMARK(DecodeStateRecords);
BENCHMARK(DecodeStateRecords_Baseline);
BENCHMARK(DecodeStateRecords_BaselineUnpack);
BENCHMARK(DecodeTwoPortRecords);
BENCHMARK(DecodeTwoPortRecords_Baseline);
BENCHMARK(DecodeTwoPortRecords_BaselineUnpack);
