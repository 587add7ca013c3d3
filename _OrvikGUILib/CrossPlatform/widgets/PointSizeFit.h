#pragma once
#include <functional>

// The largest font size at which a text fits its box, among the sizes a whole number of points away
// from the start: up from the start while the text fits there, down from it while it does not, down to
// the first size below 2 points, which is taken even when the text still overflows there. Fitting is
// taken to grow no easier with size, so the answer is found by galloping up and bisecting rather than
// by trying every size in turn; it is the size that one-point steps would end at. At most MaxPointSize.
namespace PointSizeFit {
constexpr double MaxPointSize = 1000;

double LargestFittingPointSize(double start, const std::function<bool(double size)>& fits);
}
