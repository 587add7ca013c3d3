#pragma once
#include "hardware/macros/OrvikMeasurementMacro.h"

#include <QVector>

#include <array>

// "Period": finds the peaks of a periodic input in a sliding window of P2 seconds and reports P3
// divided by the time from one peak to the next. A peak is the highest value after the input rose
// from below the low level (P1 percent of the window's range above its minimum) to above the high
// level (P0 percent below its maximum), ended by the first value below the high level again. One
// value per peak, so the values are not periodic.
class OrvikMacroPeriod : public OrvikMeasurementMacro
{
public:
    // Windows of this many rows or more keep the size they had.
    static constexpr int32_t WindowLimit = 10000;

    OrvikMacroPeriod() { mInputClass = ComputedClass; }

    void Reset() override;
    void Compute() override;
    bool IsPeriodic() override { return false; }

    int32_t GetWindowSize() const { return mWindow.size(); }

private:
    // Sizes the window to P2 seconds of rows at the first sample after a reset.
    void SizeWindow();
    // Scans from the start index for the next whole peak; false when the window holds none yet.
    bool FindPeak(double low, double high, int64_t& peakIndex) const;

    QVector<std::array<double, 2>> mWindow;
    // Rows stored since the reset, and the index of the row the next period is measured from; wide
    // enough for runs of any length.
    int64_t mCount = 0;
    int64_t mStartIndex = 0;
    double mMaximum = 0.0;
    double mMinimum = 0.0;
};
