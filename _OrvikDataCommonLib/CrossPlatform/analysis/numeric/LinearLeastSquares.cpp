#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"

#include <algorithm>
#include <cmath>
#include <numeric>

bool LinearLeastSquares::Factor(const std::vector<double>& design, int rows, int columns)
{
    mRank = 0;
    mColumns = 0;
    if (columns < 1 || rows < columns || design.size() != size_t(rows) * size_t(columns))
        return false;
    if (!std::all_of(design.begin(), design.end(), [](double v) { return std::isfinite(v); }))
        return false;
    const size_t m = size_t(rows);
    mRows = rows;
    mColumns = columns;
    mQR = design;
    mDiagonal.assign(size_t(columns), 0.0);
    mBeta.assign(size_t(columns), 0.0);
    mScale.assign(size_t(columns), 1.0);
    mPivot.resize(size_t(columns));
    std::iota(mPivot.begin(), mPivot.end(), 0);
    auto column = [this, m](int j) { return mQR.data() + size_t(j) * m; };

    // Unit columns: the pivots and the rank test then compare directions, not units.
    for (int j = 0; j < columns; ++j) {
        double* c = column(j);
        const double norm = std::sqrt(std::inner_product(c, c + m, c, 0.0));
        if (norm > 0.0) {
            mScale[size_t(j)] = 1.0 / norm;
            for (size_t i = 0; i < m; ++i)
                c[i] /= norm;
        }
    }
    double largest = 0.0;
    for (int k = 0; k < columns; ++k) {
        // The remaining column with the most length from row k down goes next.
        int best = k;
        double bestSquares = -1.0;
        for (int j = k; j < columns; ++j) {
            const double* c = column(j);
            const double squares = std::inner_product(c + k, c + m, c + k, 0.0);
            if (squares > bestSquares) {
                bestSquares = squares;
                best = j;
            }
        }
        if (best != k) {
            std::swap_ranges(column(k), column(k) + m, column(best));
            std::swap(mPivot[size_t(k)], mPivot[size_t(best)]);
            std::swap(mScale[size_t(k)], mScale[size_t(best)]);
        }
        double* c = column(k);
        const double alpha = std::sqrt(std::max(bestSquares, 0.0));
        if (k == 0)
            largest = alpha;
        if (!(alpha > RankTolerance * largest))
            break;
        // The reflector maps the column onto R_kk·e_k, R_kk of the sign that avoids cancellation.
        const double diagonal = c[k] > 0.0 ? -alpha : alpha;
        c[k] -= diagonal;
        const double vv = std::inner_product(c + k, c + m, c + k, 0.0);
        mBeta[size_t(k)] = vv > 0.0 ? 2.0 / vv : 0.0;
        for (int j = k + 1; j < columns; ++j) {
            double* d = column(j);
            const double s = mBeta[size_t(k)] * std::inner_product(c + k, c + m, d + k, 0.0);
            for (size_t i = size_t(k); i < m; ++i)
                d[i] -= s * c[i];
        }
        mDiagonal[size_t(k)] = diagonal;
        ++mRank;
    }
    return true;
}

std::vector<double> LinearLeastSquares::Solve(const std::vector<double>& rhs) const
{
    if (!IsFullRank() || rhs.size() != size_t(mRows))
        return {};
    const size_t m = size_t(mRows);
    const int n = mColumns;
    std::vector<double> b = rhs;
    for (int k = 0; k < n; ++k) {
        const double* v = mQR.data() + size_t(k) * m;
        const double s = mBeta[size_t(k)] * std::inner_product(v + k, v + m, b.begin() + k, 0.0);
        for (size_t i = size_t(k); i < m; ++i)
            b[i] -= s * v[i];
    }
    std::vector<double> z(size_t(n), 0.0);
    for (int k = n - 1; k >= 0; --k) {
        double sum = b[size_t(k)];
        for (int j = k + 1; j < n; ++j)
            sum -= mQR[size_t(j) * m + size_t(k)] * z[size_t(j)];
        z[size_t(k)] = sum / mDiagonal[size_t(k)];
    }
    std::vector<double> solution(size_t(n), 0.0);
    for (int k = 0; k < n; ++k)
        solution[size_t(mPivot[size_t(k)])] = z[size_t(k)] * mScale[size_t(k)];
    return solution;
}

std::vector<double> LinearLeastSquares::InverseGram() const
{
    if (!IsFullRank())
        return {};
    const size_t m = size_t(mRows);
    const int n = mColumns;
    // R⁻¹, upper triangular, row after row.
    std::vector<double> inverse(size_t(n) * size_t(n), 0.0);
    auto r
        = [this, m](int i, int j) { return i == j ? mDiagonal[size_t(i)] : mQR[size_t(j) * m + size_t(i)]; };
    for (int j = 0; j < n; ++j) {
        inverse[size_t(j) * size_t(n) + size_t(j)] = 1.0 / r(j, j);
        for (int i = j - 1; i >= 0; --i) {
            double sum = 0.0;
            for (int k = i + 1; k <= j; ++k)
                sum += r(i, k) * inverse[size_t(k) * size_t(n) + size_t(j)];
            inverse[size_t(i) * size_t(n) + size_t(j)] = -sum / r(i, i);
        }
    }
    // (RᵀR)⁻¹ = R⁻¹R⁻ᵀ, then back through the pivots and the column scales.
    std::vector<double> gram(size_t(n) * size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = std::max(i, j); k < n; ++k)
                sum += inverse[size_t(i) * size_t(n) + size_t(k)]
                    * inverse[size_t(j) * size_t(n) + size_t(k)];
            const size_t pi = size_t(mPivot[size_t(i)]);
            const size_t pj = size_t(mPivot[size_t(j)]);
            gram[pi * size_t(n) + pj] = sum * mScale[size_t(i)] * mScale[size_t(j)];
        }
    }
    return gram;
}

bool LinearLeastSquares::SolveAugmented(const std::vector<double>& f, const std::vector<double>& g,
    std::vector<double>& residualStep, std::vector<double>& solutionStep) const
{
    if (!IsFullRank() || f.size() != size_t(mRows) || g.size() != size_t(mColumns))
        return false;
    const size_t m = size_t(mRows);
    const int n = mColumns;
    auto r
        = [this, m](int i, int j) { return i == j ? mDiagonal[size_t(i)] : mQR[size_t(j) * m + size_t(i)]; };
    auto reflect = [this, m](int k, std::vector<double>& v) {
        const double* h = mQR.data() + size_t(k) * m;
        const double s = mBeta[size_t(k)] * std::inner_product(h + k, h + m, v.begin() + k, 0.0);
        for (size_t i = size_t(k); i < m; ++i)
            v[i] -= s * h[i];
    };
    // In the pivoted, scaled columns the factors are those of D·S·P = Q·R.
    std::vector<double> h(size_t(n), 0.0);
    for (int k = 0; k < n; ++k) {
        double sum = g[size_t(mPivot[size_t(k)])] * mScale[size_t(k)];
        for (int j = 0; j < k; ++j)
            sum -= r(j, k) * h[size_t(j)];
        h[size_t(k)] = sum / r(k, k);
    }
    std::vector<double> d = f;
    for (int k = 0; k < n; ++k)
        reflect(k, d);
    std::vector<double> z(size_t(n), 0.0);
    for (int k = n - 1; k >= 0; --k) {
        double sum = d[size_t(k)] - h[size_t(k)];
        for (int j = k + 1; j < n; ++j)
            sum -= r(k, j) * z[size_t(j)];
        z[size_t(k)] = sum / r(k, k);
    }
    solutionStep.assign(size_t(n), 0.0);
    for (int k = 0; k < n; ++k)
        solutionStep[size_t(mPivot[size_t(k)])] = z[size_t(k)] * mScale[size_t(k)];
    residualStep = d;
    for (int k = 0; k < n; ++k)
        residualStep[size_t(k)] = h[size_t(k)];
    for (int k = n; k-- > 0;)
        reflect(k, residualStep);
    return true;
}
