#pragma once

// One probe's pending calibration points: the measured (raw) and standard (true) values of point 1,
// the offset point, and of point 2, the slope point.
struct CalibrationPoints
{
    double mMeasured1 = 0.0;
    double mMeasured2 = 0.0;
    double mStandard1 = 0.0;
    double mStandard2 = 0.0;
};
