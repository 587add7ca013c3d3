#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/HistogramNearestDataPointFoundArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointThread.h"

// The worker of the nearest-bar finder: it scans the bars of a histogram bundle, both series in bin
// mode 2 (a first-series bar wins a tie with the second-series bar of its row), and posts every
// answer through its histogram callback. Threads as its base.
class ZNearestDataPointHistogramThread : public ZNearestDataPointThread
{
public:
    using HistogramCompletion = ICallbackWithOutput<HistogramNearestDataPointFoundArgs>;
    static constexpr int SecondSeriesBinMode = 2;

    ZNearestDataPointHistogramThread() = default;
    ~ZNearestDataPointHistogramThread() override;

    void InstallHistogramCallback(HistogramCompletion* callback);
    void DeleteHistogramCallback();

    void Search() override;

private:
    bool ScanBars(const Request& request);
    void PostBar(uint64_t request, bool found, bool primarySeriesHit);

    std::mutex mHistogramCallbackMutex;
    std::unique_ptr<HistogramCompletion> mHistogramCallback;
};
