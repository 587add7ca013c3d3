#pragma once
#include "framework/core/video/ZFrameRate.h"

#include <QList>
#include <QSize>

namespace OrvikVideo {

// One frame size of a camera with the frame rates offered for it, ascending and at least 0.001
// apart. A value record, any thread.
struct VideoParameters
{
    QSize mFrameSize;
    ZFrameRate mLowestFrameRate { 30.0 };
    ZFrameRate mHighestFrameRate { 30.0 };
    QList<double> mFrameRates;

    // Inserts the rate in order; a rate within 0.001 of a listed one is not added again.
    void AddFrameRate(const ZFrameRate& rate);
};

}
