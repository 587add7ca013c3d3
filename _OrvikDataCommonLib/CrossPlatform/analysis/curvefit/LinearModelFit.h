#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"

#include <QVector>

#include <functional>

namespace ZData {
class IDataCurveFitFunction;
}

// The direct least-squares solve of a model that is linear in its free parameters: every polynomial,
// any other built-in kind whose free parameters are each a factor of a function of x (the inverse with
// its shift locked, for one), and a formula whose syntax tree is a sum of free parameters times
// expressions free of them; a formula whose terms are powers of x is solved as the polynomial. A
// polynomial is solved in powers of x centred on the
// middle of its range and scaled to it, which keeps the columns far from parallel when x lies far from
// zero with a small spread; solution and residual are refined together (the augmented system) against
// misfits formed in double-double arithmetic, and the coefficients taken back to powers of x in it too.
// The standard errors come from the same factors. A fit of more points than a million holds no design:
// it takes the points a block at a time into the normal equations and refines their solution with
// residuals formed again in double-double, in room for the sums alone (a lesson's run would take many
// times its own room in columns and factors).
// Pure functions over the arguments; any thread.
class LinearModelFit
{
public:
    struct Result
    {
        // False when the points do not determine the free parameters (too few distinct ones, a column
        // that is not finite): the values are then left as they were.
        bool mSolved = false;
        // Not solved because the columns of the free parameters depend on one another (or one has
        // none): the points cannot tell them apart.
        bool mRankLost = false;
        // The list with the fitted values and uncertainties in the free records.
        QVector<ZCurveFitParameter> mParameters;
        // The sum of squared residuals, unweighted.
        double mResidualSquares = 0.0;
        // Given up at a look at cancelled: nothing was solved.
        bool mCancelled = false;
    };
    // Asked once a block of points (a few thousand) whether the fit is still wanted: true gives it up.
    using Cancelled = std::function<bool()>;

    // Whether the function is linear in the free records of the list, as its kind or its formula
    // says, never from its values; a formula's tree is read under the fit's lock, as it is evaluated.
    static bool IsLinear(
        const ZData::IDataCurveFitFunction& function, const QVector<ZCurveFitParameter>& parameters);
    // Fits the free records. weights, when given, are 1/σ of each point, and the uncertainties are
    // then those the errors give; without weights they are scaled by the residual spread
    // √(SSR/(N − free)), and 0 with no point to spare. The fit stops at the first look at cancelled
    // that answers true.
    static Result Fit(const ZData::IDataCurveFitFunction& function,
        const QVector<ZCurveFitParameter>& parameters, const double* x, const double* y,
        const double* weights, unsigned count, const Cancelled& cancelled = Cancelled());
};
