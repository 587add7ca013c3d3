/*
 * Fits parameters by handing the subclass's residuals to cminpack's lmdif and turning its ending
 * into an outcome code with uncertainties. Minimize checks the sizes, allocates the workspace,
 * evaluates once at the starting values and only then iterates. lmdif calls back through a static
 * function that counts evaluations and forwards to the virtual EvaluateResiduals. The final
 * factored Jacobian then yields the rank verdict and the covariance.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ZLeastSquaresMinimizer.h"

#include <QDebug>

#include <cminpack.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {
constexpr double CovarianceRankTolerance = 1e-14;
}

void ZLeastSquaresMinimizer::PrintProgress(const double*, int, const double*, int, int)
{
}

int ZLeastSquaresMinimizer::Evaluate(void* self, int m, int n, const double* x, double* fvec, int iflag)
{
    auto* minimizer = static_cast<ZLeastSquaresMinimizer*>(self);
    if (iflag == 0) {
        minimizer->PrintProgress(x, n, fvec, m, minimizer->mEvaluations);
        return 0;
    }
    ++minimizer->mEvaluations;
    // A negative value makes lmdif stop and return it as its info. ZCurveFit's override locks
    // mDataLock, so its caller must have released that lock.
    return minimizer->EvaluateResiduals(x, n, fvec, m) ? 0 : -1;
}

ZLeastSquaresMinimizer::Result ZLeastSquaresMinimizer::Minimize(
    int residualCount, std::vector<double>& parameters, const Control& control)
{
    Result result;
    mEvaluations = 0;
    const int n = int(parameters.size());
    const int m = residualCount;
    result.mUncertainties.assign(parameters.size(), 0.0);
    if (n < 1 || m < n) {
        qDebug() << "ZLeastSquaresMinimizer::Minimize :" << m << "residuals for" << n << "parameters";
        // The result still holds its defaults here: outcome 10 and zero uncertainties.
        return result;
    }
    // fvec, fjac, diag, qtf, four work arrays and the pivots.
    const double doubles = double(m) * (double(n) + 2.0) + 5.0 * double(n);
    // Computed in double, so huge sizes cannot overflow: 1000 residuals and 3 parameters give
    // 1000·5 + 15 = 5015.
    if (doubles > MaxWorkspaceDoubles) {
        qWarning() << "ZLeastSquaresMinimizer::Minimize : no workspace for" << m << "residuals";
        result.mOutcome = 9;
        return result;
    }
    std::vector<double> fvec, fjac, diag, qtf, wa1, wa2, wa3, wa4;
    std::vector<int> pivots;
    try {
        fvec.resize(size_t(m));
        fjac.resize(size_t(m) * size_t(n));
        diag.resize(size_t(n));
        qtf.resize(size_t(n));
        wa1.resize(size_t(n));
        wa2.resize(size_t(n));
        wa3.resize(size_t(n));
        wa4.resize(size_t(m));
        pivots.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        qWarning() << "ZLeastSquaresMinimizer::Minimize : no memory for" << m << "residuals";
        result.mOutcome = 9;
        return result;
    }

    // A fit that already matches exactly needs no Jacobian, which would be degenerate.
    if (Evaluate(this, m, n, parameters.data(), fvec.data(), 1) < 0) {
        result.mOutcome = 11;
        result.mEvaluations = mEvaluations;
        return result;
    }
    if (enorm(m, fvec.data()) < std::numeric_limits<double>::min()) {
        result.mOutcome = 0;
        result.mEvaluations = mEvaluations;
        return result;
    }

    int evaluations = 0;
    // Widened before multiplying, then capped at the int range; a limit of 10000 with 2 parameters
    // gives 30000.
    const int maxfev = int(std::min<long long>(
        std::numeric_limits<int>::max(), (long long)control.mCallLimit * (long long)(n + 1)));
    const int info = lmdif(&ZLeastSquaresMinimizer::Evaluate, this, m, n, parameters.data(), fvec.data(),
        control.mFunctionTolerance, control.mParameterTolerance, control.mGradientTolerance, maxfev,
        control.mEpsilon, diag.data(), 1, control.mStepBound, 0, &evaluations, fjac.data(), m, pivots.data(),
        qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
    // This count includes the starting evaluation above, which lmdif's own count leaves out.
    result.mEvaluations = mEvaluations;
    if (info < 0)
        result.mOutcome = 11;
    else if (info == 0)
        result.mOutcome = 10;
    else
        result.mOutcome = info;
    if (result.mOutcome >= 1 && result.mOutcome <= 3) {
        // R of the pivoted QR of the Jacobian: its diagonal falls, and a dependent column ends it.
        double largest = 0.0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(fjac[size_t(j) + size_t(j) * size_t(m)]));
        for (int j = 0; j < n; ++j) {
            // The negated comparison also catches NaN and an all-zero diagonal, since 0 > 0 is
            // false.
            if (!(std::fabs(fjac[size_t(j) + size_t(j) * size_t(m)]) > CovarianceRankTolerance * largest))
                result.mRankLost = true;
        }
        // Overwrites R in fjac with the covariance, so the rank test has to come first. It also
        // undoes the pivoting: diagonal entry j belongs to parameter j, and is 0 for a dependent
        // column.
        covar(n, fjac.data(), m, pivots.data(), CovarianceRankTolerance, wa1.data());
        for (int j = 0; j < n; ++j)
            result.mUncertainties[size_t(j)] = std::sqrt(fjac[size_t(j) + size_t(j) * size_t(m)]);
    }
    return result;
}
