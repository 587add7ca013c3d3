#pragma once
#include <memory>
#include <vector>

// The one smoother that every "smooth" operation of every macro equation shares: quartic
// Savitzky-Golay weights for a window of n values, kept for the window last set, with lopsided and
// even windows computed on demand. Built at program start with a window of 5. Process-wide and
// unlocked: main thread only (the macro step of the hardware data poll).
class SavitzkyGolaySmoother
{
public:
    static SavitzkyGolaySmoother& Shared();

    SavitzkyGolaySmoother();
    SavitzkyGolaySmoother(const SavitzkyGolaySmoother&) = delete;
    SavitzkyGolaySmoother& operator=(const SavitzkyGolaySmoother&) = delete;

    // Keeps the symmetric weights of a window of n values (n / 2 on each side); below 1 it only forgets
    // them, so that the next window is computed.
    void SetWindow(int n);
    int GetWindow() const { return mWindow; }
    // A window of n points rounded up to odd; false (window unchanged) below 5 points.
    bool SetPoints(int n);
    // The points left and right of the index inside the window: half the window on each side, one side
    // shortened near the series' ends and the other lengthened by as much; false when the series is
    // shorter than the window.
    bool WindowAt(int index, int length, int& left, int& right) const;
    // The smoothed value at the index over left and right points, the higher index the newer; 0 when
    // they do not lie in the series.
    double Smooth(int index, int left, int right, const std::vector<double>& series);
    // The weights of a window of n values with nl on the newer and nr on the older side of the centre,
    // into weights[1 .. (n | 1)] counted from 1: the centre, the newer side near to far, the older side
    // from the end backwards. An even window is fitted over one point more with its outermost weights
    // scaled down and the rest scaled up to make up for them.
    void ComputeCoefficients(int n, int nl, int nr, double* weights) const;
    // The smoothed value at position nl of count values, newest first, with the window set before; 0 for
    // a count other than nl + nr + 1 or a window that does not hold it.
    double Apply(int nl, int nr, const double* newestFirst, int count);

private:
    double Sum(const double* weights, int nl, int nr, const double* newestFirst) const;

    int mWindow = 0;
    int mOddWindow = 0;
    int mHalfWindow = 0;
    int mCapacity = 0;
    std::unique_ptr<double[]> mBuffer;
    int mSymmetricPosition = 0;
};
