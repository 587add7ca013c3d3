/*
 * Keeps the frame rates of one size sorted, with the lowest and highest rate updated together with
 * the two ends of the list.
 */
#include "framework/core/video/VideoParameters.h"

#include "framework/core/numeric/NumericTolerance.h"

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
    if (CompareWithTolerance(r, mLowestFrameRate.Value(), RateSpacing) < 0) {
        mLowestFrameRate = rate;
        mFrameRates.prepend(r);
        return;
    }
    if (CompareWithTolerance(r, mHighestFrameRate.Value(), RateSpacing) > 0) {
        mHighestFrameRate = rate;
        mFrameRates.append(r);
        return;
    }
    // Inside the range the first larger entry marks the place: 24 added to 15 and 30 goes in at
    // index 1. An entry equal within the tolerance ends the search with nothing added.
    for (int i = 0; i < mFrameRates.size(); ++i) {
        const int order = CompareWithTolerance(r, mFrameRates.at(i), RateSpacing);
        if (order < 0) {
            mFrameRates.insert(i, r);
            return;
        }
        if (order == 0)
            return;
    }
}

}
