#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"

#include <QVector>

// What the kinds made of terms share. Pure functions; any thread.
namespace CurveFitSeries {

// The term count that a series kind keeps: counts below 0 become 0 and counts above the kind's
// maximum become the maximum, with a log line naming the kind, since a count read from a file sizes
// the parameter list.
int BoundedTermCount(const char* kind, int count, int maximum);

// p0 + Σ for k = 1..terms of p(3k−2)·wave(p(3k−1)·x + p(3k)), the terms added in order; NaN when the
// list is shorter than 3·terms + 1.
double Evaluate(double x, const QVector<ZCurveFitParameter>& p, int terms, double (*wave)(double));

} // namespace CurveFitSeries
