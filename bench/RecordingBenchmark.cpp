// A recording of ten minutes, eight channels at 10 kHz, compressed by the test clock: a 50 ms timer
// polls, and each poll hands every channel's 500 new samples to its data set (times and values in
// number caches, reserved as a recording at 10 kHz reserves) through the stream's new-data event,
// which a listener of the data set's changes hears. The time is the real time of all the polls' work;
// the counters give that of one poll (mean, 99th percentile, longest, and the longest on the thread's
// own clock), which must stay well inside the poll. Every sample must be stored. The line above the baseline
// says what it does and why nothing does the same work faster.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "bench/BenchApplication.h"
#include "bench/BlockStream.h"
#include "bench/FreshFileMapping.h"
#include "bench/PollTimes.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int ChannelCount = 8;
constexpr int PollMilliseconds = 50;
constexpr int SamplesPerPoll = 500; // 10 kHz for 50 ms
constexpr int PollCount = 10 * 60 * 1000 / PollMilliseconds;
constexpr double Period = 1e-4;
constexpr uint32_t Reserved = 150000; // what a recording at 10 kHz reserves

// Stands for the data-set adapter that hears every change.
class RecordingListener : public ZEventHandlerHost
{
public:
    void OnChanged(ZDataSet&, ZData::ZDataChangedEventArgs&) { ++mChanges; }
    int64_t mChanges = 0;
};

// The samples of one poll of every channel: times on the 10 kHz grid, values a ramp per channel.
void FillPoll(int poll, std::vector<double>& pairs)
{
    pairs.resize(size_t(ChannelCount) * SamplesPerPoll * 2);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        double* out = pairs.data() + size_t(channel) * SamplesPerPoll * 2;
        for (int i = 0; i < SamplesPerPoll; ++i) {
            const int64_t sample = int64_t(poll) * SamplesPerPoll + i;
            out[2 * i] = double(sample) * Period;
            out[2 * i + 1] = channel + double(sample % 1000) * 1e-3;
        }
    }
}

// Runs the polls on the test clock and measures the real time of each poll's work.
void RunPolls(benchmark::State& state, const std::function<void(const std::vector<double>&)>& poll)
{
    BenchApplication();
    PollTimes times(PollCount);
    std::vector<double> pairs;
    int next = 0;
    TestClock clock;
    ZTimer timer;
    struct Handler : ZEventHandlerHost
    {
        std::function<void()> mRun;
        void OnElapsed(ZTimer&, ZTimerElapsedEventArgs&) { mRun(); }
    } handler;
    handler.mRun = [&] {
        times.Measure([&] { poll(pairs); });
        FillPoll(++next, pairs);
    };
    timer.Elapsed.AddHandler(ZTwoArgDelegate(&handler, &Handler::OnElapsed));
    timer.SetInterval(PollMilliseconds);
    FillPoll(0, pairs);
    timer.Start();
    for (int i = 0; i < PollCount; ++i)
        clock.AdvanceMs(PollMilliseconds);
    timer.Stop();
    times.Report(state);
}

ZDataCache* ReservedCache()
{
    auto* cache = new ZDataCache(false);
    cache->Reserve(Reserved);
    return cache;
}

void RecordingPolls(benchmark::State& state)
{
    TemporaryStaging();
    for (auto _ : state) {
        std::vector<std::unique_ptr<BlockStream>> streams;
        std::vector<std::unique_ptr<ZDataSet>> dataSets;
        RecordingListener listener;
        for (int channel = 0; channel < ChannelCount; ++channel) {
            streams.push_back(std::make_unique<BlockStream>());
            dataSets.push_back(std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun,
                false, ZDataSet::IndVarTime, ReservedCache(), ReservedCache(), nullptr));
            dataSets.back()->DataSetChanged.AddHandler(
                ZTwoArgDelegate(&listener, &RecordingListener::OnChanged));
            dataSets.back()->SetCollecting(true);
            dataSets.back()->ConnectStream(streams.back().get());
        }
        RunPolls(state, [&](const std::vector<double>& pairs) {
            for (int channel = 0; channel < ChannelCount; ++channel)
                streams[size_t(channel)]->Flush(
                    pairs.data() + size_t(channel) * SamplesPerPoll * 2, SamplesPerPoll);
        });
        const uint32_t expected = uint32_t(PollCount) * SamplesPerPoll;
        for (const auto& dataSet : dataSets) {
            ZDataValue last;
            if (dataSet->GetCount() != expected || dataSet->GetIndependentValue(expected - 1, last) != 0
                || last.GetValue() != double(expected - 1) * Period)
                state.SkipWithError("samples lost");
        }
        if (listener.mChanges != int64_t(PollCount) * ChannelCount)
            state.SkipWithError("changes lost");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * PollCount * SamplesPerPoll * ChannelCount);
}
BENCHMARK(RecordingPolls)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The samples of each poll written as stored records (times and values apart) to the ends of sixteen
// new files that grow as a cache's does: the file system's cost of new pages that the recording pays
// whatever stores it, and the one pass that turns samples into records.
void RecordingPolls_Baseline(benchmark::State& state)
{
    const QDir staging = TemporaryStaging();
    for (auto _ : state) {
        std::vector<std::unique_ptr<FreshFileMapping>> files;
        for (int i = 0; i < 2 * ChannelCount; ++i)
            files.push_back(
                std::make_unique<FreshFileMapping>(staging.filePath(QStringLiteral("file%1.tmp").arg(i))));
        RunPolls(state, [&](const std::vector<double>& pairs) {
            for (int channel = 0; channel < ChannelCount; ++channel) {
                const double* samples = pairs.data() + size_t(channel) * SamplesPerPoll * 2;
                unsigned char* time
                    = files[size_t(2 * channel)]->Append(uint64_t(SamplesPerPoll) * ZDataValue::StoredSize);
                unsigned char* value = files[size_t(2 * channel + 1)]->Append(
                    uint64_t(SamplesPerPoll) * ZDataValue::StoredSize);
                for (int i = 0; i < SamplesPerPoll; ++i) {
                    time += ZDataValue::WriteRecord(time, ZDataValue::MakeSet(samples[2 * i]));
                    value += ZDataValue::WriteRecord(value, ZDataValue::MakeSet(samples[2 * i + 1]));
                }
            }
        });
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * PollCount * SamplesPerPoll * ChannelCount);
}
BENCHMARK(RecordingPolls_Baseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
