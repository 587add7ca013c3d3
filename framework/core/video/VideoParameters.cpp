#include "framework/core/video/VideoParameters.h"

namespace OrvikVideo {

namespace {
constexpr double RateSpacing = 0.001;
}

void VideoParameters::AddFrameRate(const ZFrameRate& rate)
{
    const double r = rate.Value();
    if (mFrameRates.isEmpty()) {
        mLowestFrameRate = rate;
        mHighestFrameRate = rate;
        mFrameRates.append(r);
        return;
    }
    if (mLowestFrameRate.Value() - r >= RateSpacing) {
        mLowestFrameRate = rate;
        mFrameRates.prepend(r);
        return;
    }
    if (r - mHighestFrameRate.Value() >= RateSpacing) {
        mHighestFrameRate = rate;
        mFrameRates.append(r);
        return;
    }
    for (int i = 0; i < mFrameRates.size(); ++i) {
        const double listed = mFrameRates.at(i);
        if (listed - r >= RateSpacing) {
            mFrameRates.insert(i, r);
            return;
        }
        if (r - listed < RateSpacing)
            return;
    }
}

}
