#pragma once
#include <limits>

// What an overlay object's change events carry. The raisers here put positive infinity first and
// zeros after it; the handlers take the event as a signal and read nothing.
struct OverlayObjectChangeEventArgs
{
    double mValue1 = std::numeric_limits<double>::infinity();
    double mValue2 = 0.0;
    double mValue3 = 0.0;
    double mValue4 = 0.0;
};
