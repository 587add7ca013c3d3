/*
 * Caches the points on the first step that yields them all, then evaluates x alone and
 * interpolates.
 */
#include "hardware/macros/OrvikMacroOpTable.h"

bool OrvikMacroOpTable::Evaluate()
{
    if (mPoints.empty()) {
        if (!EvaluateArguments(0))
            return false;
        for (int i = 1; i < ArgumentCount(); ++i)
            mPoints.push_back(ArgumentValue(i));
    } else if (!EvaluateRead(1)) {
        return false;
    }
    // A segment needs two complete points.
    if (mPoints.size() < 4 || mPoints.size() % 2 != 0)
        return false;
    const double x = ArgumentValue(0);
    const std::size_t points = mPoints.size() / 2;
    // Stays in force when x lies beyond the last point; an x below the first picks segment 0.
    std::size_t segment = points - 2;
    for (std::size_t i = 0; i + 1 < points; ++i) {
        if (mPoints[2 * (i + 1)] >= x) {
            segment = i;
            break;
        }
    }
    const double x0 = mPoints[2 * segment];
    const double y0 = mPoints[2 * segment + 1];
    const double x1 = mPoints[2 * segment + 2];
    const double y1 = mPoints[2 * segment + 3];
    const double slope = (y1 - y0) / (x1 - x0);
    // The line through the segment's midpoint: (0, 1) and (10, 21) have slope 2, so x = 4 gives 1
    // + 8 = 9.
    mValue = ((y0 + y1) - (x0 + x1) * slope) / 2.0 + slope * x;
    mTime = ArgumentTime(0);
    return true;
}
