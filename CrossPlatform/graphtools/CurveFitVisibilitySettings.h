#pragma once

// Which parts of a curve-fit box show. One record per box, owned by its content widget and read by the
// parameter rows it builds. A plain value.
struct CurveFitVisibilitySettings
{
    bool mShowNames = false;
    bool mShowCurveFitName = true;
    bool mShowUncertainty = true;
    bool mShowMSE = false;
    // Off for a linear fit, whose correlation coefficient stands in its place.
    bool mShowRootMSE = true;
    bool mShowLinearRegression = true;
};
