#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/LinearLeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Columns 1, t, t² at t = −2 … 2, column after column.
std::vector<double> QuadraticDesign()
{
    std::vector<double> design;
    for (int power = 0; power < 3; ++power) {
        for (int t = -2; t <= 2; ++t)
            design.push_back(std::pow(double(t), power));
    }
    return design;
}

// y = 1 − 2t + 0.5t² plus a residual orthogonal to the columns (a multiple of t³ − 3.4t): the solution
// is the coefficients, and (DᵀD)⁻¹ is that of the Gram matrix [[5, 0, 10], [0, 10, 0], [10, 0, 34]].
TEST(LinearLeastSquaresTest, SolvesInvertsAndRefinesAQuadratic)
{
    const std::vector<double> design = QuadraticDesign();
    std::vector<double> y;
    for (int t = -2; t <= 2; ++t)
        y.push_back(1 - 2.0 * t + 0.5 * t * t + 0.25 * (5.0 * t * t * t - 17.0 * t));
    LinearLeastSquares solver;
    ASSERT_TRUE(solver.Factor(design, 5, 3));
    EXPECT_TRUE(solver.IsFullRank());
    const std::vector<double> a = solver.Solve(y);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0], 1.0, 1e-15);
    EXPECT_NEAR(a[1], -2.0, 1e-15);
    EXPECT_NEAR(a[2], 0.5, 1e-15);

    // The inverse of the Gram matrix, by hand: its determinant in the even block is 5·34 − 10² = 70.
    const std::vector<double> gram = solver.InverseGram();
    const double expected[9] = { 34.0 / 70, 0, -10.0 / 70, 0, 0.1, 0, -10.0 / 70, 0, 5.0 / 70 };
    ASSERT_EQ(gram.size(), 9u);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(gram[size_t(k)], expected[k], 1e-15) << k;

    // One step of the augmented system from nothing is the plain solution and its residual.
    std::vector<double> residualStep;
    std::vector<double> solutionStep;
    ASSERT_TRUE(solver.SolveAugmented(y, { 0.0, 0.0, 0.0 }, residualStep, solutionStep));
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(solutionStep[size_t(k)], a[size_t(k)], 1e-15);
    for (int i = 0; i < 5; ++i) {
        const int t = i - 2;
        EXPECT_NEAR(residualStep[size_t(i)], 0.25 * (5.0 * t * t * t - 17.0 * t), 1e-14) << t;
    }
}

// Designs whose columns do not determine a solution, or that cannot be factored at all.
TEST(LinearLeastSquaresTest, DependentColumnsAndUnusableDesignsGiveNoSolution)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        std::vector<double> design;
        int rows;
        int columns;
        bool factored;
        int rank;
    } cases[] = {
        { "a zero column", { 1, 1, 1, 0, 0, 0 }, 3, 2, true, 1 },
        { "a column twice the other", { 1, 2, 3, 2, 4, 6 }, 3, 2, true, 1 },
        // 1, x and x² over two distinct x only.
        { "two distinct x for a quadratic", { 1, 1, 1, 1, 2, 2, 1, 4, 4 }, 3, 3, true, 2 },
        { "fewer rows than columns", { 1, 2 }, 1, 2, false, 0 },
        { "no column", {}, 3, 0, false, 0 },
        { "a value not a number", { 1, nan, 3 }, 3, 1, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinearLeastSquares solver;
        EXPECT_EQ(solver.Factor(c.design, c.rows, c.columns), c.factored);
        EXPECT_EQ(solver.GetRank(), c.rank);
        EXPECT_FALSE(solver.IsFullRank());
        EXPECT_TRUE(solver.Solve(std::vector<double>(size_t(c.rows), 1.0)).empty());
        EXPECT_TRUE(solver.InverseGram().empty());
    }
}

} // namespace
