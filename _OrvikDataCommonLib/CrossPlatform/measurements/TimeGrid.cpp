#include "_OrvikDataCommonLib/CrossPlatform/measurements/TimeGrid.h"

#include "framework/core/numeric/ZGridSteps.h"

#include <QDebug>

#include <cmath>

double PutTimeOnGrid(double time, double interval)
{
    // Grid indexes up to here are whole numbers in a double.
    constexpr double largestGridIndex = 9007199254740992.0;
    if (!std::isfinite(time) || !std::isfinite(interval) || !(interval > 0.0))
        return time;
    const double steps = time / interval;
    if (!(std::fabs(steps) < largestGridIndex)) {
        qDebug() << "PutTimeOnGrid : the time" << time << "lies beyond the grid of" << interval;
        return time;
    }
    // The same point as the interval cache of a recorded time column gives.
    return ZGridSteps(interval).At(std::llround(steps));
}
