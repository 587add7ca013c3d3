#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <numeric>
#include <vector>

// The times of a recording's polls: each poll's work measured on the real clock and on the thread's
// own clock (which a busy machine's other programs do not lengthen), reported as the benchmark's
// time and as counters of one poll.
class PollTimes
{
public:
    explicit PollTimes(int expectedPolls)
        : mExpected(expectedPolls)
    {
        mReal.reserve(size_t(expectedPolls));
        mCpu.reserve(size_t(expectedPolls));
    }

    template <typename Work> void Measure(Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        work();
        mCpu.push_back(ThreadCpuMilliseconds() - cpuStart);
        mReal.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    // The mean of the last polls on the real clock, or on the thread's own clock.
    double TailMeanMs(int polls, bool cpu = false) const
    {
        const std::vector<double>& times = cpu ? mCpu : mReal;
        const size_t count = std::min(times.size(), size_t(std::max(0, polls)));
        return count ? std::accumulate(times.end() - long(count), times.end(), 0.0) / double(count) : 0.0;
    }
    double LongestMs() const { return mReal.empty() ? 0.0 : *std::max_element(mReal.begin(), mReal.end()); }

    // The iteration's time is the sum of the polls'; counters: mean, 99th percentile and longest poll,
    // and the longest on the thread's clock.
    void Report(benchmark::State& state)
    {
        const double total = std::accumulate(mReal.begin(), mReal.end(), 0.0);
        state.SetIterationTime(total / 1000.0);
        if (mReal.size() != size_t(mExpected) || mReal.empty()) {
            state.SkipWithError("polls lost");
            return;
        }
        std::sort(mReal.begin(), mReal.end());
        state.counters["poll_mean_ms"] = total / double(mReal.size());
        state.counters["poll_p99_ms"] = mReal[mReal.size() * 99 / 100];
        state.counters["poll_max_ms"] = mReal.back();
        state.counters["poll_cpu_max_ms"] = *std::max_element(mCpu.begin(), mCpu.end());
    }

private:
    static double ThreadCpuMilliseconds()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
    }

    int mExpected;
    std::vector<double> mReal;
    std::vector<double> mCpu;
};
