// Statistics of ten million values computed by the statistics owner on its worker thread, start to
// announced result, and the latency from a block appended to a recording data set to the statistics
// that count it. The line above each baseline says what it does and why nothing does the same work
// faster.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStats.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "bench/BenchApplication.h"
#include "bench/BenchMainQueue.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "tests/support/data/TemporaryStaging.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {
constexpr uint32_t ValueCount = 10000000;
constexpr int LiveBlock = 1000;
constexpr int LiveStart = 100000;

double ValueAt(uint32_t i)
{
    return 1e9 + double((i * 2654435761u) % 1000u) * 1e-6;
}

ZDataCache* Filled(uint32_t count, bool times)
{
    auto* cache = new ZDataCache(false);
    cache->Reserve(count);
    QVector<ZDataValue> block;
    block.reserve(10000);
    for (uint32_t i = 0; i < count; ++i) {
        block.append(ZDataValue::MakeSet(times ? i * 0.001 : ValueAt(i)));
        if (block.size() == 10000 || i + 1 == count) {
            cache->AppendValues(block);
            block.clear();
        }
    }
    return cache;
}

std::unique_ptr<ZDataSet> MakeDataSet(uint32_t count)
{
    TemporaryStaging();
    return std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
        ZDataSet::IndVarTime, Filled(count, true), Filled(count, false), nullptr);
}

// Remembers the count of the newest announced statistics.
class Listener : public ZEventHandlerHost
{
public:
    void OnStatsChanged(ZData::IDataRead&, ZData::ZDataStatsEventArgs& args)
    {
        const QList<ZPhysicalQuantity>& stats = args.mRecord.mStatistics;
        if (stats.size() == ZDataStatistics::EntryCount && stats[ZDataStatistics::Count].IsValid()) {
            mCount = stats[ZDataStatistics::Count].GetValue();
            mMean = stats[ZDataStatistics::Mean].GetValue();
        }
        mComplete = args.mRecord.mComplete;
    }
    double mCount = -1.0;
    double mMean = 0.0;
    bool mComplete = false;
};

void WaitForCount(Listener& listener, double count, bool complete)
{
    while (listener.mCount != count || (complete && !listener.mComplete))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DataStats10M(benchmark::State& state)
{
    BenchMainQueue();
    static std::unique_ptr<ZDataSet> dataSet = MakeDataSet(ValueCount);
    Listener listener;
    ZData::IDataRead& reader = *dataSet;
    reader.StatsChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnStatsChanged));
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    for (auto _ : state) {
        listener.mCount = -1.0;
        listener.mComplete = false;
        stats.Recalculate(ZDataStats::KindFull, QStringLiteral("bench"));
        WaitForCount(listener, double(ValueCount), true);
    }
    benchmark::DoNotOptimize(listener.mMean);
}
BENCHMARK(DataStats10M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

const std::vector<double>& PlainValues()
{
    static const std::vector<double> values = [] {
        std::vector<double> made(ValueCount);
        for (uint32_t i = 0; i < ValueCount; ++i)
            made[i] = ValueAt(i);
        return made;
    }();
    return values;
}

// One loop over a vector of the values keeping count, minimum, maximum, sum and sum of squares: the
// fewest operations that give the same statistics (though not as exactly).
void DataStats10M_Baseline(benchmark::State& state)
{
    const std::vector<double>& values = PlainValues();
    for (auto _ : state) {
        double low = std::numeric_limits<double>::max();
        double high = -std::numeric_limits<double>::max();
        double sum = 0.0;
        double squares = 0.0;
        for (double v : values) {
            low = std::min(low, v);
            high = std::max(high, v);
            sum += v;
            squares += v * v;
        }
        const double mean = sum / values.size();
        const double deviation = std::sqrt(std::max(0.0, (squares - sum * mean) / (values.size() - 1)));
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        benchmark::DoNotOptimize(deviation);
    }
}
BENCHMARK(DataStats10M_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The statistics the worker computes, in its blocks of 10,000 over a vector of the values: per block
// the minimum, the maximum and the sum of the values less the first counted one, then their squared
// deviations from the block's mean in a second pass, merged into the running sums. The floor of an
// exact mean and deviation of data with a large offset, read block by block.
void DataStats10M_BaselineBlockedTwoPass(benchmark::State& state)
{
    constexpr size_t Block = 10000;
    const std::vector<double>& values = PlainValues();
    std::vector<double> shifted(Block);
    for (auto _ : state) {
        const double shift = values.front();
        double low = shift;
        double high = shift;
        double count = 0.0;
        double mean = 0.0;
        double m2 = 0.0;
        for (size_t first = 0; first < values.size(); first += Block) {
            const size_t n = std::min(values.size(), first + Block) - first;
            double sum = 0.0;
            for (size_t i = 0; i < n; ++i) {
                const double v = values[first + i];
                low = std::min(low, v);
                high = std::max(high, v);
                shifted[i] = v - shift;
                sum += v - shift;
            }
            const double blockCount = double(n);
            const double blockMean = sum / blockCount;
            double blockM2 = 0.0;
            for (size_t i = 0; i < n; ++i)
                blockM2 += (shifted[i] - blockMean) * (shifted[i] - blockMean);
            const double total = count + blockCount;
            const double delta = blockMean - mean;
            mean += delta * blockCount / total;
            m2 += blockM2 + delta * delta * count * blockCount / total;
            count = total;
        }
        const double deviation = std::sqrt(m2 / (count - 1.0));
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        benchmark::DoNotOptimize(shift + mean);
        benchmark::DoNotOptimize(deviation);
    }
}
BENCHMARK(DataStats10M_BaselineBlockedTwoPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A block of LiveBlock values appended to a recording data set, until the statistics that count it
// are announced.
void AppendBlock(ZDataSet& dataSet, uint32_t& total)
{
    QVector<ZDataValue> times;
    QVector<ZDataValue> values;
    times.reserve(LiveBlock);
    values.reserve(LiveBlock);
    for (int i = 0; i < LiveBlock; ++i) {
        times.append(ZDataValue::MakeSet((total + i) * 0.001));
        values.append(ZDataValue::MakeSet(ValueAt(total + i)));
    }
    dataSet.AppendValues(times, values);
    total += LiveBlock;
}

void LiveAppendLatency(benchmark::State& state)
{
    BenchMainQueue();
    auto dataSet = MakeDataSet(LiveStart);
    dataSet->SetCollecting(true);
    Listener listener;
    ZData::IDataRead& reader = *dataSet;
    reader.StatsChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnStatsChanged));
    ZDataStats stats;
    stats.SetSources(dataSet.get(), 0, nullptr);
    stats.Recalculate(ZDataStats::KindFull, QStringLiteral("live"));
    uint32_t total = LiveStart;
    WaitForCount(listener, double(total), false);
    for (auto _ : state) {
        AppendBlock(*dataSet, total);
        WaitForCount(listener, double(total), false);
    }
    dataSet->SetCollecting(false);
}
BENCHMARK(LiveAppendLatency)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);

// The same block appended to the same kind of data set without statistics: the append that every
// recording pays anyway, so that the ratio is the cost of keeping the statistics current.
void LiveAppendLatency_Baseline(benchmark::State& state)
{
    BenchMainQueue();
    auto dataSet = MakeDataSet(LiveStart);
    dataSet->SetCollecting(true);
    uint32_t total = LiveStart;
    for (auto _ : state) {
        AppendBlock(*dataSet, total);
        QCoreApplication::processEvents();
    }
    dataSet->SetCollecting(false);
}
BENCHMARK(LiveAppendLatency_Baseline)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);
} // namespace
