/*
 * Smooths one row's value with a weighted sum over the window around it. Configure stores the
 * requested width, AdaptToRows fits the working width to the series, WindowBounds splits the
 * window around a row, and Apply expects values cut to that split. A change of the working width
 * invalidates the cached centred weights, so the bounds have to be taken after adapting.
 */
#include "calculator/kernels/ZCalcSmoothingKernel.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"

#include <algorithm>

int ZCalcSmoothingKernel::GetDegree() const
{
    return std::clamp(mOddWidth - 3, 0, MaxDegree);
}

bool ZCalcSmoothingKernel::Configure(int width, int mode)
{
    if (width < 2)
        return false;
    // Compared with the requested width, not the working one, so repeating the settings does not
    // undo an adaptation to a short series.
    if (width == mRequestedWidth && mode == mMode)
        return true;
    mRequestedWidth = width;
    mMode = mode;
    SetWidth(width);
    return true;
}

void ZCalcSmoothingKernel::SetWidth(int width)
{
    mWidth = width;
    mOddWidth = width | 1;
    mHalfWidth = width / 2;
    mCentredValid = false;
}

bool ZCalcSmoothingKernel::AdaptToRows(int rows)
{
    int width = mRequestedWidth;
    if (rows < mRequestedWidth) {
        if (rows <= 2)
            return false;
        // An odd width keeps the window within the rows: 6 rows under a requested width of 7 give
        // 5.
        width = (rows % 2 == 0) ? rows - 1 : rows;
    }
    if (width == mWidth)
        return false;
    SetWidth(width);
    return true;
}

bool ZCalcSmoothingKernel::WindowBounds(int row, int rows, int& before, int& after) const
{
    if (mOddWidth > rows)
        return false;
    const int half = mHalfWidth;
    before = half;
    after = half;
    // With a half width of 2 and 10 rows, row 1 takes 1 before and 3 after, and row 9 takes 4
    // before and none after. Both windows still hold 5 rows.
    if (row < half) {
        before = row;
        after = 2 * half - row;
    } else if (row + half > rows - 1) {
        const int excess = row + half - (rows - 1);
        before = half + excess;
        after = half - excess;
        if (after < 0) {
            before += after;
            after = 0;
        }
    }
    return true;
}

void ZCalcSmoothingKernel::ComputeWeights(std::vector<double>& weights, int before, int after) const
{
    weights.assign(static_cast<size_t>(mOddWidth) + 1, 0.0);
    ComputeSavitzkyGolayWeights(weights.data(), mOddWidth, before, after, 0, GetDegree());
}

const double* ZCalcSmoothingKernel::CentredWeights()
{
    if (!mCentredValid) {
        ComputeWeights(mCentredWeights, mHalfWidth, mHalfWidth);
        mCentredValid = true;
    }
    return mCentredWeights.data();
}

ZDataValue ZCalcSmoothingKernel::Apply(int before, int after, const QVector<ZDataValue>& values)
{
    ZDataValue result = ZDataValue::MakeSet(0.0);
    if (before < 0 || after < 0 || before + after + 1 != values.size())
        return result;
    const double* weights = nullptr;
    if (before == mHalfWidth && after == mHalfWidth) {
        weights = CentredWeights();
    } else {
        // A window that does not fit the working width has no weights of its own.
        if (before + after + 1 != mOddWidth)
            return result;
        ComputeWeights(mEdgeWeights, before, after);
        weights = mEdgeWeights.data();
    }
    const ZDataValue& own = values[before];
    result = own.TimesDouble(weights[1]);
    for (int i = 1; i <= before; ++i)
        result.AddValue(values[before - i].TimesDouble(weights[1 + i]));
    // The points after the row are weighted from the end of the array backwards: for an odd width
    // of 5, the next point uses element 5 and the one after it element 4.
    for (int i = 1; i <= after; ++i)
        result.AddValue(values[before + i].TimesDouble(weights[mOddWidth + 1 - i]));
    // The result keeps only the flags the row's own value carries.
    result.SetAttribute(result.GetState() | (result.GetFlags() & own.GetFlags()));
    return result;
}
