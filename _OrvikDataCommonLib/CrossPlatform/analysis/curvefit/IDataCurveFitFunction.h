#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZCurveFitParameter.h"

#include <QVector>

namespace ZData {

// A model function y = f(x; p0, p1, ...) that a curve fit adjusts to data. Made by
// CreateCurveFitFunction (or CreateUserCurveFitFunction) and deleted by whoever made it; the curve-fit
// worker only uses it. Evaluate may run on any thread: it reads the function's own fields and the
// values passed in. The configuration (term count, weighting) is set on the main thread before the
// function is handed to a fit.
class IDataCurveFitFunction
{
public:
    // The kind codes that GetType answers and the factory takes; saved in experiment files.
    enum Kind {
        Polynomial = 0,
        Power = 1,
        Inverse = 2,
        InverseSquare = 3,
        InverseNth = 4,
        Exponential = 5,
        ExponentialBase10 = 6,
        ExponentialNatural = 7,
        InverseExponential = 8,
        Log = 9,
        LogBase10 = 10,
        LogNatural = 11,
        Sine = 12,
        Gaussian = 13,
        GaussianNormalized = 14,
        SineDamped = 15,
        User = 16,
        CosineSquared = 17,
        CosineHyperbolic = 18,
        KindCount = 19
    };

    virtual ~IDataCurveFitFunction() = default;

    virtual int GetType() const = 0;
    // The value at x; NaN or an infinity where x or the parameters lie outside the function's domain,
    // and NaN when the list is shorter than GetParameterCount.
    virtual double Evaluate(double x, const QVector<ZCurveFitParameter>& parameters) const = 0;
    virtual int GetParameterCount() const = 0;
    // Kept by the kinds that are series of terms; the others ignore it and answer 0.
    virtual void SetTermCount(int) { }
    virtual int GetTermCount() const { return 0; }
    // Whether a straight-line fit weights each point by its error: only the polynomial keeps it.
    virtual void SetWeighted(bool) { }
    virtual bool IsWeighted() const { return false; }
};

} // namespace ZData
