// One data poll of the hardware manager over four scripted interfaces, each delivering one poll of the
// fastest stream (10,240 two-byte frames) to a sensor of one raw and one linear measurement; against
// a loop that turns the same bytes into the same pairs. Counters: the poll's duration at the median
// and the 99th percentile, and the largest gap between polls on the data timer while the event loop
// runs other work back to back.
#include "bench/BenchApplication.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/support/hardware/CallJournal.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include <QEventLoop>
#include <QTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int InterfaceCount = 4;
constexpr int PollFrames = 10240;
constexpr double FastPeriod = 1.0 / 204800.0;

QByteArray PollBytes()
{
    QVector<int> raws;
    raws.reserve(PollFrames);
    for (int i = 0; i < PollFrames; ++i)
        raws.append((i * 37) & 0xFFFF);
    return SamplingCatalog::Frames(raws);
}

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The manager, sampling, with the four interfaces; one per benchmark run.
class SamplingRig
{
public:
    SamplingRig()
    {
        UsbDriverMgrList::CreateManagers(true);
        SamplingCatalog::Load();
        OrvikHardware::Create(true, HardwareBuses());
        mHub = OrvikHardware::Instance();
        const QByteArray bytes = PollBytes();
        for (int i = 0; i < InterfaceCount; ++i) {
            auto* iface = new RecordingInterface(mJournal, QStringLiteral("I%1").arg(i), 4);
            mHub->AppendInterface(iface);
            iface->SetConnected(true);
            iface->BuildChannels(SamplingCatalog::InterfaceId);
            iface->FeedOnEveryPoll(iface->PlaceSensor(SamplingCatalog::FastSensor, 0), bytes);
            mInterfaces.push_back(iface);
        }
        mHub->StartSampling(false);
    }
    ~SamplingRig() { OrvikHardware::Destroy(); }

    // The largest gap between data polls over a second of the data timer, with the event loop
    // running 2 ms pieces of other work back to back.
    double LargestGapMs()
    {
        std::vector<std::chrono::steady_clock::time_point> polls;
        mInterfaces.front()->SetPollAction([&polls] { polls.push_back(std::chrono::steady_clock::now()); });
        QTimer busy;
        busy.setInterval(0);
        QObject::connect(&busy, &QTimer::timeout, [] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
            while (std::chrono::steady_clock::now() < until) { }
        });
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        mHub->StartTimers();
        busy.start();
        loop.exec();
        busy.stop();
        mHub->StopTimers();
        mInterfaces.front()->SetPollAction(nullptr);
        double largest = 0.0;
        for (std::size_t i = 1; i < polls.size(); ++i)
            largest = std::max(largest, Milliseconds(polls[i] - polls[i - 1]));
        return largest;
    }

    OrvikHardware& Hub() { return *mHub; }

private:
    CallJournal mJournal;
    OrvikHardware* mHub = nullptr;
    std::vector<RecordingInterface*> mInterfaces;
};

void DataPoll(benchmark::State& state)
{
    BenchApplication();
    SamplingRig rig;
    std::vector<double> durations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.Hub().PollForData();
        durations.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(durations.begin(), durations.end());
    state.counters["poll_p50_ms"] = durations[durations.size() / 2];
    state.counters["poll_p99_ms"] = durations[durations.size() * 99 / 100];
    state.counters["poll_gap_max_ms"] = rig.LargestGapMs();
    state.SetItemsProcessed(state.iterations() * InterfaceCount * PollFrames);
}

// The same bytes into (time, raw) and (time, linear) pairs for each interface, in a plain loop.
void DataPoll_Baseline(benchmark::State& state)
{
    const QByteArray bytes = PollBytes();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    std::vector<double> raw(2 * PollFrames);
    std::vector<double> linear(2 * PollFrames);
    long long counter = 0;
    for (auto _ : state) {
        for (int iface = 0; iface < InterfaceCount; ++iface) {
            for (int frame = 0; frame < PollFrames; ++frame) {
                const double time = static_cast<double>(counter + frame) * FastPeriod;
                const double value = qFromLittleEndian<uint16_t>(data + 2 * frame);
                raw[2 * frame] = time;
                raw[2 * frame + 1] = value;
                linear[2 * frame] = time;
                linear[2 * frame + 1] = 2.0 * value + 1.0;
            }
            benchmark::DoNotOptimize(raw.data());
            benchmark::DoNotOptimize(linear.data());
        }
        counter += PollFrames;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * InterfaceCount * PollFrames);
}

} // namespace

BENCHMARK(DataPoll)->Unit(benchmark::kMillisecond);
BENCHMARK(DataPoll_Baseline)->Unit(benchmark::kMillisecond);
