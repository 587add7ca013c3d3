/*
 * Turns a window shape into smoothing or derivative weights without seeing any data.
 * ComputeSavitzkyGolayWeights fills a matrix with sums of powers of the window offsets, has
 * LuDecompose factor it in place, and lets LuBackSubstitute solve for one unit vector. The
 * solution holds polynomial coefficients, which are then evaluated at each offset to give that
 * point's weight. The matrix and permutation from the decomposition must reach the substitution
 * unchanged.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"

#include <QDebug>

#include <cmath>

namespace {
// What stands in for a zero pivot: the single-precision constant, as the weights have always used.
const double ZeroPivot = static_cast<double>(1.0e-20f);
} // namespace

void LuDecompose(double (*a)[SavitzkyGolayMatrixRow], int n, int* permutation, double& parity)
{
    double scale[SavitzkyGolayMatrixRow] = {};
    parity = 1.0;
    for (int i = 1; i <= n; ++i) {
        double largest = 0.0;
        for (int j = 1; j <= n; ++j)
            largest = std::max(largest, std::fabs(a[i][j]));
        if (largest == 0.0)
            qDebug("Singular matrix in routine LUDCMP");
        scale[i] = 1.0 / largest;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double largest = 0.0;
        // An infinite scale times a zero is not a number and never wins: the pivot stays on the diagonal.
        int pivot = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double merit = scale[i] * std::fabs(sum);
            // On a tie the lower row wins.
            if (merit >= largest) {
                largest = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 1; k <= n; ++k)
                std::swap(a[pivot][k], a[j][k]);
            parity = -parity;
            // The row that moved down keeps its own scale. The one for row j is not needed again,
            // as later columns search below it.
            scale[pivot] = scale[j];
        }
        permutation[j] = pivot;
        if (a[j][j] == 0.0)
            a[j][j] = ZeroPivot;
        if (j != n) {
            const double inverse = 1.0 / a[j][j];
            for (int i = j + 1; i <= n; ++i)
                a[i][j] *= inverse;
        }
    }
}

void LuBackSubstitute(const double (*a)[SavitzkyGolayMatrixRow], int n, const int* permutation, double* b)
{
    // The first row with a non-zero right-hand side. The sums before it would add nothing, and for
    // a unit vector they are skipped.
    int first = 0;
    for (int i = 1; i <= n; ++i) {
        const int row = permutation[i];
        // The row swaps are applied to b one by one as the forward pass goes, in the order in
        // which the decomposition made them.
        double sum = b[row];
        b[row] = b[i];
        if (first != 0) {
            for (int j = first; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n; i >= 1; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

int ComputeSavitzkyGolayWeights(
    double* weights, int np, int nl, int nr, int derivativeOrder, int polynomialOrder)
{
    if (nl < 0 || nr < 0 || polynomialOrder < 0 || polynomialOrder > SavitzkyGolayMaxOrder
        || derivativeOrder < 0 || derivativeOrder > polynomialOrder || !weights) {
        qWarning("ComputeSavitzkyGolayWeights: no weights for %d left, %d right, order %d, derivative %d", nl,
            nr, polynomialOrder, derivativeOrder);
        return -1;
    }
    if (np < nl + nr + 1)
        return nl + nr + 1;
    const int m = polynomialOrder;
    double a[SavitzkyGolayMatrixRow][SavitzkyGolayMatrixRow] = {};
    for (int p = 0; p <= 2 * m; ++p) {
        // The centre has offset 0, so it adds 1 to the power 0 and nothing to the others.
        double sum = p == 0 ? 1.0 : 0.0;
        for (int k = 1; k <= nr; ++k)
            sum += std::pow(static_cast<double>(k), p);
        // With 2 points on each side, p = 2 sums to 1 + 4 + 1 + 4 = 10, which goes to a[1][3],
        // a[2][2] and a[3][1].
        for (int k = 1; k <= nl; ++k)
            sum += std::pow(static_cast<double>(-k), p);
        // Every element whose row and column (from 1) add up to p + 2.
        for (int i = std::max(1, p + 2 - (m + 1)); i <= m + 1 && i <= p + 1; ++i)
            a[i][p + 2 - i] = sum;
    }
    int permutation[SavitzkyGolayMatrixRow] = {};
    double parity = 1.0;
    LuDecompose(a, m + 1, permutation, parity);
    double b[SavitzkyGolayMatrixRow] = {};
    // The unit vector picks one row of the symmetric inverse, the one that belongs to the wanted
    // coefficient.
    b[derivativeOrder + 1] = 1.0;
    LuBackSubstitute(a, m + 1, permutation, b);
    for (int k = 1; k <= np; ++k)
        weights[k] = 0.0;
    for (int k = -nl; k <= nr; ++k) {
        double sum = b[1];
        double power = 1.0;
        for (int j = 1; j <= m; ++j) {
            power *= k;
            sum += b[j + 1] * power;
        }
        // Left offsets wrap to the front: with np = 5, k = 0 goes to 1, k = -1 to 2 and k = 1 to
        // 5.
        weights[((np - k) % np) + 1] = sum;
    }
    return 0;
}
