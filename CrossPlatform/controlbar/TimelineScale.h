#pragma once
#include <cmath>
#include <limits>

// Playback seconds and the integer steps of the control bar's timeline slider. Runs whose times fit
// an int at 1000 steps per second keep millisecond steps; longer ones (slow logged runs reach 2^31 ms
// in under 25 days) get 10, 100, 1000 ms per step and so on, so that no bound overflows. Both ways
// use the same scale. No widgets: the slider only receives the numbers.
class TimelineScale
{
public:
    static constexpr double DefaultStepsPerSecond = 1000.0;

    // The finest scale, 1000 steps per second divided by a power of ten, at which both bounds fit
    // an int; a bound that is not finite counts as 0.
    static double StepsPerSecondFor(double first, double last)
    {
        const double largest = std::fmax(Magnitude(first), Magnitude(last));
        double millisecondsPerStep = 1.0;
        while (std::trunc(largest * (1000.0 / millisecondsPerStep) + 0.5) > IntMax()
            && millisecondsPerStep < 1e300)
            millisecondsPerStep *= 10.0;
        return 1000.0 / millisecondsPerStep;
    }

    // Rounded half away from zero and clamped into the int range; not a number gives 0.
    static int ToSteps(double seconds, double stepsPerSecond)
    {
        const double product = seconds * stepsPerSecond;
        if (std::isnan(product))
            return 0;
        const double rounded = std::trunc(product < 0.0 ? product - 0.5 : product + 0.5);
        if (rounded >= IntMax())
            return std::numeric_limits<int>::max();
        if (rounded <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return int(rounded);
    }

    static double ToSeconds(int steps, double stepsPerSecond) { return double(steps) / stepsPerSecond; }

private:
    static double IntMax() { return double(std::numeric_limits<int>::max()); }
    static double Magnitude(double seconds) { return std::isfinite(seconds) ? std::fabs(seconds) : 0.0; }
};
