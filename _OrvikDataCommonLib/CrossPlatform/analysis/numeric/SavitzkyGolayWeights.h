#pragma once

// Savitzky-Golay weights: the least-squares polynomial of an order fitted to a window of points around
// a centre, solved through the normal equations by LU decomposition. Arrays are counted from 1 (element
// 0 holds nothing). Any thread: all working storage is on the stack.

// The normal-equation matrices are held in rows of this many doubles, counted from 1.
constexpr int SavitzkyGolayMatrixRow = 10;
// The highest polynomial order the fixed matrices hold.
constexpr int SavitzkyGolayMaxOrder = SavitzkyGolayMatrixRow - 2;

// Fills weights[1..np] for nl points left and nr points right of the centre: element 1 the centre,
// elements 2 to nl + 1 the points 1 to nl to the left, elements np down to np - nr + 1 the points 1 to nr
// to the right, every other element 0. With derivative order ld the weights give the coefficient of k^ld
// of the fitted polynomial (0: the smoothed value). Returns 0; when np < nl + nr + 1 it changes nothing
// and returns nl + nr + 1; arguments the fixed matrices cannot hold are refused with a log line (-1).
int ComputeSavitzkyGolayWeights(
    double* weights, int np, int nl, int nr, int derivativeOrder, int polynomialOrder);

// Crout's LU decomposition with implicit partial pivoting of the n x n matrix a[1..n][1..n], in place;
// the row permutation goes to permutation[1..n] and its parity (1 or -1) to parity. A row of zeros is
// logged ("Singular matrix in routine LUDCMP") and the decomposition goes on with meaningless values.
void LuDecompose(double (*a)[SavitzkyGolayMatrixRow], int n, int* permutation, double& parity);
// Solves a x = b with a decomposed by LuDecompose; b[1..n] is the right-hand side in and x out.
void LuBackSubstitute(const double (*a)[SavitzkyGolayMatrixRow], int n, const int* permutation, double* b);
