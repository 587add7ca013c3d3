#pragma once

#include "framework/core/numeric/CompensatedSum.h"

#include <vector>

// The least-squares system D·a ≈ r of a design too tall to hold, taken a block of rows at a time into
// its normal equations DᵀD·a = Dᵀr, each block's sums added to compensated totals, and solved by a
// Cholesky factorisation of DᵀD with its columns scaled to unit diagonal. The normal equations square
// the condition number: a caller refines the solution with the residuals of the rows taken again
// (ResetRightHandSide, AddRows without the design's sums, Solve for the correction), which reaches the
// least-squares solution wherever the squared condition number stays well below 1/ε. Room for the
// sums alone, whatever the rows. Any thread; no lock.
class StreamedLeastSquares
{
public:
    // A scaled diagonal of the factor below this counts as a column that depends on the others: the
    // sums square the columns, so that it is the square root of the double epsilon's reach.
    static constexpr double RankTolerance = 1e-7;

    void Reset(int columns);
    // Rows of the design, column after column (columns × rows values), and their right-hand sides:
    // with withDesign the design's own sums are taken too (the first pass), else only Dᵀr.
    void AddRows(const double* design, const double* rhs, int rows, bool withDesign);
    // Dᵀr emptied for the next pass; the design's sums stay.
    void ResetRightHandSide();
    enum Outcome { Factored, Dependent, Unusable };
    // Factors DᵀD: Dependent where a column depends on the others or is empty, Unusable where a sum is
    // not finite.
    Outcome Factor();
    bool IsFullRank() const { return mFactored; }
    // (DᵀD)⁻¹·Dᵀr; empty unless factored.
    std::vector<double> Solve() const;
    // (DᵀD)⁻¹, columns × columns row after row; empty unless factored.
    std::vector<double> InverseGram() const;

private:
    int mColumns = 0;
    bool mFactored = false;
    // The lower triangle of DᵀD, row after row (i ≥ j at i·(i + 1)/2 + j), and Dᵀr.
    std::vector<CompensatedSum> mGram;
    std::vector<CompensatedSum> mRhs;
    // The Cholesky factor L of the scaled DᵀD (lower, row after row, columns × columns) and the scales.
    std::vector<double> mFactor;
    std::vector<double> mScale;
};
