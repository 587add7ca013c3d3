#include "_OrvikGUILib/CrossPlatform/widgets/PointSizeFit.h"

#include <algorithm>
#include <cmath>

namespace PointSizeFit {

namespace {

// The largest size start + k (k whole) in [fitting, failing) that fits, given that fitting does and
// failing does not.
double BisectFittingSize(
    double start, double fitting, double failing, const std::function<bool(double)>& fits)
{
    double low = std::round(fitting - start);
    double high = std::round(failing - start);
    while (high - low > 1) {
        const double middle = low + std::floor((high - low) / 2);
        if (fits(start + middle))
            low = middle;
        else
            high = middle;
    }
    return start + low;
}

} // namespace

double LargestFittingPointSize(double start, const std::function<bool(double size)>& fits)
{
    if (!(start > 0) || start > MaxPointSize)
        return start;
    if (fits(start)) {
        double fitting = start;
        for (double step = 1;; step *= 2) {
            const double next = std::min(start + step, start + std::floor(MaxPointSize - start));
            if (next <= fitting)
                return fitting;
            if (!fits(next))
                return BisectFittingSize(start, fitting, next, fits);
            fitting = next;
        }
    }
    // The one-point steps down stop at the first size below 2.
    const double lowest = start - std::max(0.0, std::floor(start - 1));
    if (lowest == start || !fits(lowest))
        return lowest;
    return BisectFittingSize(start, lowest, start, fits);
}

} // namespace PointSizeFit
