#pragma once

#include <QVector>
#include <cstdint>
#include <memory>

class ZDataValue;

// The smoothing of one value from a window of its neighbours: Savitzky-Golay weights of a polynomial
// order (4 unless changed), or a moving average. The window keeps its length near the ends of the data
// and slides inward there; with fewer rows than the requested window it works with the odd number of
// rows there are. Threading: its owner serialises every call.
class ZSmoothingFilter
{
public:
    enum Mode : int32_t { MovingAverage = 0, SavitzkyGolay = 1 };
    static constexpr int32_t MaxPolynomialOrder = 8;

    ZSmoothingFilter();
    ~ZSmoothingFilter();
    ZSmoothingFilter(const ZSmoothingFilter&) = delete;
    ZSmoothingFilter& operator=(const ZSmoothingFilter&) = delete;

    // False for a window below 2; the same window and mode again change nothing.
    bool SetWindow(uint32_t window, int32_t mode);
    // Fits the working window to n rows (see above); true when it changed.
    bool AdjustWindowToCount(uint32_t n);
    // The rows before and after row i that its window takes among n rows; false when the window is
    // longer than n.
    bool GetWindowBounds(uint32_t i, uint32_t n, uint32_t& left, uint32_t& right) const;
    // The smoothed value of row from the values of rows row - left .. row + right; the set value 0 when
    // values does not hold that many. Its flags are at most those of the row's own value.
    ZDataValue Compute(uint32_t row, uint32_t left, uint32_t right, const QVector<ZDataValue>& values);

    uint32_t GetRequestedWindow() const { return mRequestedWindow; }
    uint32_t GetWorkingWindow() const { return mWorkingWindow; }
    uint32_t GetHalfWindow() const { return mHalfWindow; }
    int32_t GetMode() const { return mMode; }

private:
    void UseWorkingWindow(uint32_t window);
    void ComputeSymmetricWeights();
    // Weights of the points -left..right, element k + left for point k.
    void ComputeWeights(uint32_t left, uint32_t right, QVector<double>& weights) const;

    uint32_t mRequestedWindow = 5;
    uint32_t mWorkingWindow = 5;
    uint32_t mOddWindow = 5;
    uint32_t mHalfWindow = 2;
    int32_t mMode = SavitzkyGolay;
    int32_t mPolynomialOrder = 4;
    // Of the window -h..h, element k + h for point k.
    QVector<double> mSymmetric;
    QVector<double> mShifted;
};
