#pragma once

// A length and unit the user asked the calibration for on the picture; a length of 0 asks for a unit
// change only.
struct CalibrationChangeRequestEventArgs
{
    double mLength = 0.0;
    int mUnits = 0;
};
