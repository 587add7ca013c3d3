#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"

#include <vector>

struct ASTNode;

// Whether a fit formula's tree is linear in its free parameters, read from the tree alone: a sum of
// terms each a free parameter times an expression free of the free parameters, or such an expression.
// A locked parameter stands for the value it holds; x is the fit's variable. The terms give each
// parameter's factor as a multiple of a whole power of x where the tree shows one (a polynomial typed
// as a formula), and as some other function of x otherwise. Reads the tree and its symbols only; the
// thread that evaluates the formula.
bool LinearTermsOf(const ASTNode* tree, const std::vector<double>& values, const std::vector<bool>& free,
    std::vector<ZCalculationSupport::IUserCurveFitExpression::LinearTerm>& terms);
