#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QVector>

#include <vector>

// Savitzky-Golay smoothing weights for a window width, with the rules for series shorter than the width
// and for the rows near either end of a series. The width asked for is the requested width; the working
// width follows the length of the series. Weights are computed for the working width only, when it is
// first used, so a large requested width costs nothing until the series is that long. The polynomial's
// degree is min(4, width - 3): a window of 5 fits a quadratic, one of 3 is a moving average. Owned by
// one smooth transform or smoothing adapter; no locks.
class ZCalcSmoothingKernel
{
public:
    static constexpr int SavitzkyGolayMode = 1;
    static constexpr int MaxDegree = 4;

    int GetRequestedWidth() const { return mRequestedWidth; }
    int GetWidth() const { return mWidth; }
    int GetOddWidth() const { return mOddWidth; }
    int GetHalfWidth() const { return mHalfWidth; }
    int GetMode() const { return mMode; }
    // The degree of the polynomial fitted over the working width.
    int GetDegree() const;

    // False for a width below 2; the same width and mode again change nothing.
    bool Configure(int width, int mode);
    // Fits the working width to a series of that many rows; true when it changed.
    bool AdaptToRows(int rows);
    // The rows taken before and after a row of a series of that many rows: half the working width each
    // side, shifted inwards at the ends so the window keeps its length. False when the series is shorter
    // than the window.
    bool WindowBounds(int row, int rows, int& before, int& after) const;
    // The smoothed value of values[before] from the before + after + 1 values around it; a set 0 when the
    // count differs. Unset and imaginary values make the result unset.
    ZDataValue Apply(int before, int after, const QVector<ZDataValue>& values);
    // The weights of the centred window, 1-based as the coefficient routine lays them out: element 1 the
    // row, 1 + j the point j before, odd width + 1 - j the point j after.
    const double* CentredWeights();

private:
    void SetWidth(int width);
    // The weights of the working window with before and after points into weights[1 .. odd width].
    void ComputeWeights(std::vector<double>& weights, int before, int after) const;

    int mRequestedWidth = 5;
    int mWidth = 5;
    int mOddWidth = 5;
    int mHalfWidth = 2;
    int mMode = SavitzkyGolayMode;
    // Computed on first use after the working width changed.
    bool mCentredValid = false;
    std::vector<double> mCentredWeights;
    std::vector<double> mEdgeWeights;
};
