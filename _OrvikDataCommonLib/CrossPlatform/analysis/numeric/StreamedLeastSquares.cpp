/*
 * Accumulates a least-squares problem block by block and solves it from the sums alone. Reset sets
 * the column count, AddRows adds the blocks, Factor scales and factors the matrix, and Solve and
 * InverseGram read that factor. Solve takes the right-hand totals as they stand, so after a new
 * pass over the rows the same factor serves again. Rows added with their design sums after Factor
 * do not enter the factor until it is called again.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/StreamedLeastSquares.h"

#include <algorithm>
#include <cmath>

namespace {
// Σ a·b over m values in four sums beside one another, so that each addition need not wait for the
// one before; their order is fixed, and so is the result.
double Dot(const double* a, const double* b, size_t m)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    size_t i = 0;
    for (; i + 4 <= m; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < m; ++i)
        s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}
} // namespace

void StreamedLeastSquares::Reset(int columns)
{
    mColumns = std::max(0, columns);
    const size_t n = size_t(mColumns);
    mFactored = false;
    // One total per element of the lower triangle: 3 columns need 6.
    mGram.assign(n * (n + 1) / 2, CompensatedSum());
    mRhs.assign(n, CompensatedSum());
    mFactor.clear();
    mScale.clear();
}

void StreamedLeastSquares::AddRows(const double* design, const double* rhs, int rows, bool withDesign)
{
    const size_t n = size_t(mColumns);
    const size_t m = size_t(std::max(0, rows));
    // A block's sums run plainly; their totals carry the rounding along.
    for (size_t j = 0; j < n; ++j) {
        // Columns lie one after another without gaps, so column j starts at j times this block's
        // row count.
        const double* cj = design + j * m;
        mRhs[j].Add(Dot(cj, rhs, m));
        if (!withDesign)
            continue;
        for (size_t k = 0; k <= j; ++k)
            mGram[j * (j + 1) / 2 + k].Add(Dot(cj, design + k * m, m));
    }
}

void StreamedLeastSquares::ResetRightHandSide()
{
    for (CompensatedSum& sum : mRhs)
        sum.Clear();
}

StreamedLeastSquares::Outcome StreamedLeastSquares::Factor()
{
    // Cleared before any check, so that a failed attempt leaves Solve and InverseGram empty rather
    // than reading an older factor.
    mFactored = false;
    const size_t n = size_t(mColumns);
    if (n == 0)
        return Dependent;
    for (const CompensatedSum& sum : mGram) {
        if (!std::isfinite(sum.Get()))
            return Unusable;
    }
    for (const CompensatedSum& sum : mRhs) {
        if (!std::isfinite(sum.Get()))
            return Unusable;
    }
    mScale.assign(n, 0.0);
    for (size_t j = 0; j < n; ++j) {
        const double diagonal = mGram[j * (j + 1) / 2 + j].Get();
        // An empty column sums to 0 and has no scale.
        if (!(diagonal > 0.0))
            return Dependent;
        // Scaling to a unit diagonal keeps the rank test independent of the columns' units.
        mScale[j] = 1.0 / std::sqrt(diagonal);
    }
    mFactor.assign(n * n, 0.0);
    for (size_t j = 0; j < n; ++j) {
        for (size_t k = 0; k <= j; ++k) {
            double sum = mGram[j * (j + 1) / 2 + k].Get() * mScale[j] * mScale[k];
            for (size_t l = 0; l < k; ++l)
                sum -= mFactor[j * n + l] * mFactor[k * n + l];
            if (k < j) {
                mFactor[j * n + k] = sum / mFactor[k * n + k];
                continue;
            }
            // The sum is the square of the diagonal, hence the squared tolerance of 1e-14. Two
            // equal columns leave 1 - 1 = 0 here, and the negated test also catches a NaN.
            if (!(sum > RankTolerance * RankTolerance))
                return Dependent;
            mFactor[j * n + j] = std::sqrt(sum);
        }
    }
    mFactored = true;
    return Factored;
}

std::vector<double> StreamedLeastSquares::Solve() const
{
    if (!mFactored)
        return {};
    const size_t n = size_t(mColumns);
    std::vector<double> a(n, 0.0);
    // L·u = S·Dᵀr, then Lᵀ·v = u, and a = S·v.
    for (size_t j = 0; j < n; ++j) {
        double sum = mRhs[j].Get() * mScale[j];
        for (size_t k = 0; k < j; ++k)
            sum -= mFactor[j * n + k] * a[k];
        a[j] = sum / mFactor[j * n + j];
    }
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping.
    for (size_t j = n; j-- > 0;) {
        double sum = a[j];
        for (size_t k = j + 1; k < n; ++k)
            sum -= mFactor[k * n + j] * a[k];
        a[j] = sum / mFactor[j * n + j];
    }
    for (size_t j = 0; j < n; ++j)
        a[j] *= mScale[j];
    return a;
}

std::vector<double> StreamedLeastSquares::InverseGram() const
{
    if (!mFactored)
        return {};
    const size_t n = size_t(mColumns);
    // L⁻¹, lower triangular, row after row.
    std::vector<double> inverse(n * n, 0.0);
    // Each column is a forward substitution for a unit vector. It starts at the diagonal, as
    // everything above it is 0.
    for (size_t column = 0; column < n; ++column) {
        for (size_t j = column; j < n; ++j) {
            double sum = j == column ? 1.0 : 0.0;
            for (size_t k = column; k < j; ++k)
                sum -= mFactor[j * n + k] * inverse[k * n + column];
            inverse[j * n + column] = sum / mFactor[j * n + j];
        }
    }
    // (S⁻¹ L Lᵀ S⁻¹)⁻¹ = S L⁻ᵀ L⁻¹ S.
    std::vector<double> gram(n * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            double sum = 0.0;
            // Below the larger index one of the two factors is still zero, so the sum starts
            // there.
            for (size_t k = std::max(i, j); k < n; ++k)
                sum += inverse[k * n + i] * inverse[k * n + j];
            gram[i * n + j] = sum * mScale[i] * mScale[j];
        }
    }
    return gram;
}
