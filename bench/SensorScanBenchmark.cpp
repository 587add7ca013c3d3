// The main thread's 50 ms poll while set-up windows start, stop and start the shared wireless scan
// within a second, on a hub whose scan start and stop take 5 s each; against the same second and a
// half of polling with no scan activity. Counter: the largest gap between polls.
#include "CrossPlatform/sensorsetup/scan/BLEScanRequest.h"
#include "CrossPlatform/sensorsetup/scan/ExperimentSetupBLEScanner.h"
#include "bench/BenchApplication.h"
#include "tests/support/hardware/SlowScanHub.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int ScanPollMs = 50;
constexpr int ScanRunMs = 1500;

// One run of the event loop with the poll timer; the requests are made at their times when asked.
double LargestPollGapMs(bool withRequests)
{
    SlowScanHub hub(5000);
    auto scanner = std::make_unique<ExperimentSetupBLEScanner>(nullptr, &hub);
    BLEScanRequest window(scanner.get());
    std::vector<std::chrono::steady_clock::time_point> polls;
    QTimer poll;
    poll.setInterval(ScanPollMs);
    QObject::connect(
        &poll, &QTimer::timeout, [&polls] { polls.push_back(std::chrono::steady_clock::now()); });
    QEventLoop loop;
    if (withRequests) {
        QTimer::singleShot(0, &loop, [&window] { window.Start(); });
        QTimer::singleShot(300, &loop, [&window] { window.Stop(); });
        QTimer::singleShot(600, &loop, [&window] { window.Start(); });
    }
    QTimer::singleShot(ScanRunMs, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    poll.stop();
    double largest = 0.0;
    for (std::size_t i = 1; i < polls.size(); ++i)
        largest
            = std::max(largest, std::chrono::duration<double, std::milli>(polls[i] - polls[i - 1]).count());
    // The hub's calls still running end at once, so that the scanner's workers can be waited for.
    hub.Release();
    scanner.reset();
    return largest;
}

void ScanRequestsDuringPolls(benchmark::State& state)
{
    BenchApplication();
    double largest = 0.0;
    for (auto _ : state)
        largest = std::max(largest, LargestPollGapMs(true));
    state.counters["poll_gap_max_ms"] = largest;
}

void ScanRequestsDuringPolls_Baseline(benchmark::State& state)
{
    BenchApplication();
    double largest = 0.0;
    for (auto _ : state)
        largest = std::max(largest, LargestPollGapMs(false));
    state.counters["poll_gap_max_ms"] = largest;
}

} // namespace

BENCHMARK(ScanRequestsDuringPolls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanRequestsDuringPolls_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
