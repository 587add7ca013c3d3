#include "hardware/macros/SavitzkyGolaySmoother.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr int SmootherOrder = 4;
constexpr int StartWindow = 5;
constexpr int FewestPoints = 5;
} // namespace

SavitzkyGolaySmoother& SavitzkyGolaySmoother::Shared()
{
    static SavitzkyGolaySmoother smoother;
    return smoother;
}

SavitzkyGolaySmoother::SavitzkyGolaySmoother()
{
    SetWindow(StartWindow);
}

void SavitzkyGolaySmoother::SetWindow(int n)
{
    mWindow = n;
    mOddWindow = n | 1;
    mHalfWindow = n / 2;
    if (n < 1)
        return;
    const int needed = 2 * ((n | 1) + 2);
    if (needed > mCapacity) {
        mBuffer.reset(new double[static_cast<std::size_t>(needed)]());
        mCapacity = needed;
    }
    mSymmetricPosition = mCapacity / 2;
    ComputeCoefficients(n, mHalfWindow, mHalfWindow, mBuffer.get() + mSymmetricPosition);
}

bool SavitzkyGolaySmoother::SetPoints(int n)
{
    if (n < FewestPoints)
        return false;
    SetWindow(n | 1);
    return true;
}

bool SavitzkyGolaySmoother::WindowAt(int index, int length, int& left, int& right) const
{
    if (mWindow < 1 || length < mOddWindow || index < 0 || index >= length)
        return false;
    // Near an end the window keeps its size: the short side's points go to the other side.
    const int span = mOddWindow - 1;
    left = std::min(mHalfWindow, index);
    right = std::min(span - left, length - 1 - index);
    left = span - right;
    return true;
}

double SavitzkyGolaySmoother::Smooth(int index, int left, int right, const std::vector<double>& series)
{
    const int64_t size = static_cast<int64_t>(series.size());
    if (left < 0 || right < 0 || index - left < 0 || index + static_cast<int64_t>(right) >= size)
        return 0.0;
    std::vector<double> newestFirst(static_cast<std::size_t>(left + right + 1));
    for (int k = 0; k <= left + right; ++k)
        newestFirst[static_cast<std::size_t>(k)] = series[static_cast<std::size_t>(index + right - k)];
    return Apply(right, left, newestFirst.data(), left + right + 1);
}

void SavitzkyGolaySmoother::ComputeCoefficients(int n, int nl, int nr, double* weights) const
{
    const int np = n | 1;
    ComputeSavitzkyGolayWeights(weights, np, nl, nr, 0, SmootherOrder);
    if (n % 2 != 0)
        return;
    const double size = n;
    if (nl > 0 && nr > 0) {
        // The newest point and the slot past the older side (empty unless the fit reached it).
        const int newest = nl + 1;
        const int outer = nl + 2;
        const double newestWeight = weights[newest];
        const double outerWeight = outer <= np ? weights[outer] : 0.0;
        const double divisor
            = 1.0 - (nl / size) * std::fabs(newestWeight) - (nr / size) * std::fabs(outerWeight);
        for (int k = 1; k <= np; ++k) {
            if (k != newest && k != outer)
                weights[k] /= divisor;
        }
        weights[newest] = newestWeight * (1.0 - nl / size);
        if (outer <= np)
            weights[outer] = outerWeight * (1.0 - nr / size);
        return;
    }
    if (nl == nr)
        return;
    // A window on one side only: the point next to the centre on the other side is taken out.
    const int taken = nr == 0 ? np : 2;
    const double former = weights[taken];
    weights[taken] = 0.0;
    for (int k = 1; k <= np; ++k) {
        if (k != taken)
            weights[k] /= 1.0 - former;
    }
}

double SavitzkyGolaySmoother::Sum(const double* weights, int nl, int nr, const double* newestFirst) const
{
    const double* centre = newestFirst + nl;
    double value = weights[1] * *centre;
    for (int j = 1; j <= nl; ++j)
        value += weights[1 + j] * centre[-j];
    for (int j = 1; j <= nr; ++j)
        value += weights[mOddWindow + 1 - j] * centre[j];
    return value;
}

double SavitzkyGolaySmoother::Apply(int nl, int nr, const double* newestFirst, int count)
{
    if (nl < 0 || nr < 0 || !newestFirst || static_cast<int64_t>(nl) + nr + 1 != count)
        return 0.0;
    if (mWindow < 1 || !mBuffer || nl + nr + 1 > mOddWindow)
        return 0.0;
    if (nl == nr && nl == mHalfWindow) {
        // The symmetric weights pair up the points at equal distances from the centre.
        const double* weights = mBuffer.get() + mSymmetricPosition;
        const double* centre = newestFirst + nl;
        double value = weights[1] * *centre;
        for (int j = 1; j <= nl; ++j)
            value += weights[1 + j] * (centre[-j] + centre[j]);
        return value;
    }
    ComputeCoefficients(mWindow, nl, nr, mBuffer.get());
    return Sum(mBuffer.get(), nl, nr, newestFirst);
}
