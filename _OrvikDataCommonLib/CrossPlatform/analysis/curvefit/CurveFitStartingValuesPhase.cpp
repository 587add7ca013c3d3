// CurveFitStartingValues: the period-and-phase walker.
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitStartingValues.h"

#include "framework/core/numeric/NumericTolerance.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace {

constexpr double PhaseWalkTolerance = 1e-9;
constexpr unsigned FewestWalkedPoints = 7;

bool SameX(double a, double b)
{
    return CompareWithTolerance(a, b, PhaseWalkTolerance) == 0;
}

int SignOf(double value)
{
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}

// The deviation changed sides, or left the level it sat on.
bool ChangedSides(double previous, double current)
{
    return (previous < 0.0 && current > 0.0) || (previous > 0.0 && current < 0.0)
        || (previous == 0.0 && current != 0.0);
}

// The last index from 1 on whose x is exactly the value; 0 when there is none.
unsigned LastIndexOf(const double* x, unsigned count, double value)
{
    unsigned found = 0;
    for (unsigned i = 1; i < count; ++i) {
        if (x[i] == value)
            found = i;
    }
    return found;
}

// Where the walk crosses the start level between the closest approach i and the point before it.
// Points of equal y give no crossing to interpolate: the closest approach itself stands for it.
double ReturnPosition(const double* x, const double* y, unsigned i, double startLevel)
{
    const double rise = y[i] - y[i - 1];
    if (rise == 0.0)
        return x[i];
    return x[i - 1] + (x[i] - x[i - 1]) * (startLevel - y[i - 1]) / rise;
}

} // namespace

bool CurveFitStartingValues::EstimatePhase(const double* x, const double* y, unsigned count, double xMin,
    double xMax, double yMid, double* phase, double* angularFrequency)
{
    if (count < FewestWalkedPoints) {
        if (phase)
            *phase = 0.0;
        return true;
    }
    if (!x || !y)
        return false;
    const unsigned iMin = LastIndexOf(x, count, xMin);
    const unsigned iMax = LastIndexOf(x, count, xMax);
    if (iMin == iMax)
        return false;

    // The walk starts at the last point of the run at one end and stops at the first of the other's.
    const int direction = iMin < iMax ? 1 : -1;
    const double startX = iMin < iMax ? xMin : xMax;
    const double endX = iMin < iMax ? xMax : xMin;
    unsigned s = std::min(iMin, iMax);
    while (s + 1 < count && SameX(x[s + 1], startX))
        ++s;
    unsigned e = std::max(iMin, iMax);
    while (e > 0 && SameX(x[e - 1], endX))
        --e;
    if (s == e)
        return false;

    const unsigned window = std::max(2, static_cast<int>(std::cbrt(static_cast<double>(count))) - 1);
    const int threshold = std::max(2, static_cast<int>(window) / 2);

    const double largest = std::numeric_limits<double>::max();
    const double startLevel = y[s];
    double closest = largest;
    double smallestMid = std::fabs(startLevel - yMid);
    double largestMid = 0.0;
    int trendSum = 0;
    int firstTrend = 0;
    bool turned = false;
    bool armed = false;
    bool crossed = false;
    bool peakFound = false;
    bool crossingFound = false;
    bool periodFound = false;
    int closestCounter = 0;
    int peakCounter = 0;
    int crossingCounter = 0;
    int returns = 0;
    unsigned closestIndex = s + window;
    unsigned peakIndex = s;
    unsigned crossingIndex = s;
    double returnX = largest;
    std::deque<int> signs;

    if (s + window <= e) {
        double previousX = x[s + window - 1];
        double previousStart = y[s + window - 1] - startLevel;
        double previousMid = startLevel - yMid;
        for (unsigned j = s + window; j <= e; ++j) {
            if (SameX(x[j], previousX) || (x[j] - previousX) * direction < 0.0)
                continue;

            // The trend: the signs of the last rises over one window.
            if (signs.size() > window) {
                trendSum -= signs.front();
                signs.pop_front();
            }
            const int sign = SignOf(y[j] - y[j - window]);
            trendSum += sign;
            signs.push_back(sign);
            if (!turned) {
                if (std::abs(trendSum) > threshold) {
                    if (firstTrend == 0)
                        firstTrend = trendSum;
                    turned = trendSum * firstTrend < 0;
                } else if (j == count - 1 && firstTrend == 0) {
                    firstTrend = trendSum;
                }
            }

            // A return to the start level, once the walk has been away from it.
            const double fromStart = y[j] - startLevel;
            if (!periodFound && closest >= std::fabs(fromStart)) {
                closest = std::fabs(fromStart);
                closestIndex = j;
                closestCounter = 0;
            } else if (++closestCounter > threshold && armed) {
                ++returns;
                if (returns == 1) {
                    armed = false;
                    closest = largest;
                } else if (peakFound || crossingFound) {
                    periodFound = true;
                    returnX = ReturnPosition(x, y, closestIndex, startLevel);
                }
            }
            if (ChangedSides(previousStart, fromStart) && firstTrend != 0)
                armed = true;
            previousStart = fromStart;

            // The first peak away from the mid-level, and the first crossing of it.
            const double fromMid = y[j] - yMid;
            const double distance = std::fabs(fromMid);
            if (!peakFound && distance >= largestMid) {
                largestMid = distance;
                peakIndex = j;
                peakCounter = 0;
            } else if (++peakCounter > threshold && !crossingFound && turned) {
                peakFound = true;
            }
            if (!crossingFound && smallestMid >= distance) {
                smallestMid = distance;
                crossingIndex = j;
                crossingCounter = 0;
            } else if (++crossingCounter > threshold && !peakFound && crossed) {
                crossingFound = true;
            }
            if (ChangedSides(previousMid, fromMid) && firstTrend != 0)
                crossed = true;
            previousMid = fromMid;
            previousX = x[j];

            if (periodFound && (peakFound || crossingFound))
                break;
        }
    }
    if (!periodFound && armed && returns == 1) {
        periodFound = true;
        returnX = ReturnPosition(x, y, closestIndex, startLevel);
    }

    double omega = angularFrequency ? *angularFrequency : 0.0;
    if (omega == 0.0) {
        const double period = std::fabs(returnX - x[s]);
        // A return onto the start itself measures no period.
        if (periodFound && period > 0.0 && std::isfinite(period))
            omega = 2.0 * M_PI / period;
        else
            omega = EstimateFrequency(y, count, std::fabs((x[count - 1] - x[s]) / count));
    }
    double phi = 0.0;
    if (omega > 0.0) {
        if (peakFound)
            phi = (firstTrend > 0 ? M_PI / 2 : 3 * M_PI / 2) - omega * (x[peakIndex] - x[s]);
        else if (crossingFound)
            // A crossing rises or falls in x, not in the order of the walk: walked down the x range, a
            // rising trend is a falling sine.
            phi = (firstTrend * direction > 0 ? 2 * M_PI : M_PI) - omega * (x[crossingIndex] - x[s]);
    }
    if (phase)
        *phase = phi;
    if (angularFrequency)
        *angularFrequency = omega;
    return true;
}
