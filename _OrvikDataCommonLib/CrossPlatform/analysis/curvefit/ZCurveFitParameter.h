#pragma once

// One parameter of a curve fit. A fit keeps its parameters as a QVector of these in the function's
// parameter order p0, p1, ...; the list is a plain value that the worker, the model functions and the
// curve-fit bundle exchange by copy. No lock of its own.
struct ZCurveFitParameter
{
    // The starting value before a fit, the fitted value after it.
    double mValue = 0.0;
    // The standard uncertainty after a fit; NaN when the fit judged the uncertainties meaningless.
    double mUncertainty = 0.0;
    // Held at mValue and not varied by the fit.
    bool mLocked = false;
    // Reset from the fit's starting list before each fit and, where the kind has a rule, estimated
    // from the data.
    bool mAutoInitialize = false;
};
