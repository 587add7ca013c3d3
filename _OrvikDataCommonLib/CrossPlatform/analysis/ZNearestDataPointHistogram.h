#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/HistogramNearestDataPointFoundArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"

class ZNearestDataPointHistogramThread;

// The nearest-bar finder of a histogram bundle: as its base, over the bars, with the histogram
// worker. An answer in bin mode 2 whose bar is of the first series shows the bar's count as y.
class ZNearestDataPointHistogram : public ZNearestDataPoint
{
public:
    ZNearestDataPointHistogram();
    ~ZNearestDataPointHistogram() override;

    void FindNearest(double x, double y, double scaleX, double scaleY, bool requestFlag) override;
    void Stop() override;
    void SetCancel(bool cancel) override;

protected:
    void AttachBundle() override;
    void CreateWorker() override;

private:
    void OnNearestPointFound(HistogramNearestDataPointFoundArgs args);

    std::unique_ptr<ZNearestDataPointHistogramThread> mHistogramWorker;
};
