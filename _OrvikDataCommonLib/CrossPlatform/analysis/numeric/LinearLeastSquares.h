#pragma once

#include <vector>

// The least-squares solution of an overdetermined linear system D·a ≈ r by a Householder QR
// factorisation with column pivoting of D with every column scaled to unit length, so that the
// solution keeps its accuracy where the normal equations would square the condition number. Factor
// once, then solve for any right-hand side and take the covariance (DᵀD)⁻¹ of the same factors.
// A plain value; no lock.
class LinearLeastSquares
{
public:
    // A column whose pivot falls below this share of the largest counts as dependent on the others.
    static constexpr double RankTolerance = 1e-12;

    // design holds rows × columns values, column after column. False, with nothing factored, for
    // fewer rows than columns, no column, or a value that is not finite.
    bool Factor(const std::vector<double>& design, int rows, int columns);
    int GetRank() const { return mRank; }
    bool IsFullRank() const { return mColumns > 0 && mRank == mColumns; }
    // The solution for rhs (rows values); empty unless the design is of full rank.
    std::vector<double> Solve(const std::vector<double>& rhs) const;
    // The correction (δr, δa) of the augmented system [I D; Dᵀ 0]·(δr, δa) = (f, g), f of rows values
    // and g of columns: refining a solution a together with its residual r this way reaches full
    // accuracy also where the residual is large beside the rounding of D·a. False unless of full rank.
    bool SolveAugmented(const std::vector<double>& f, const std::vector<double>& g,
        std::vector<double>& residualStep, std::vector<double>& solutionStep) const;
    // (DᵀD)⁻¹, columns × columns row after row; empty unless the design is of full rank.
    std::vector<double> InverseGram() const;

private:
    // Column j holds R's column above row j and the Householder vector of step j from row j down.
    std::vector<double> mQR;
    std::vector<double> mDiagonal;
    std::vector<double> mBeta;
    std::vector<double> mScale;
    std::vector<int> mPivot;
    int mRows = 0;
    int mColumns = 0;
    int mRank = 0;
};
