#pragma once

#include <vector>

// The client side of a Levenberg-Marquardt least-squares minimiser (MINPACK's lmdif with a
// forward-difference Jacobian): a subclass gives the residual evaluation, Minimize varies the
// parameters to make the sum of squared residuals least. Outcome codes are those of the curve fits:
// 0 the residual norm was below the smallest normal double at the start, 1 to 8 the minimiser's own
// ends, 9 not enough memory, 10 invalid input (fewer residuals than parameters, none at all), 11 the
// evaluation asked to break. Runs on the calling thread; no state of its own between calls.
class ZLeastSquaresMinimizer
{
public:
    struct Control
    {
        double mFunctionTolerance = 6.661338147750939e-15;
        double mParameterTolerance = 6.661338147750939e-15;
        double mGradientTolerance = 6.661338147750939e-15;
        double mEpsilon = 6.661338147750939e-15;
        double mStepBound = 100.0;
        // The minimiser stops after mCallLimit·(parameters + 1) evaluations.
        int mCallLimit = 10000;
    };
    struct Result
    {
        int mOutcome = 10;
        int mEvaluations = 0;
        // The square roots of the covariance diagonal of the final Jacobian, unscaled; 0 each when the
        // outcome is above 3.
        std::vector<double> mUncertainties;
        // The final Jacobian has a column that depends on the others (one that is zero, where the
        // model does not change with that parameter): the minimum says nothing about it.
        bool mRankLost = false;
    };
    // The most doubles the workspace may take (2 GB); larger problems end as out of memory.
    static constexpr double MaxWorkspaceDoubles = 268435456.0;

    virtual ~ZLeastSquaresMinimizer() = default;

    // parameters holds the starting values and receives the final ones.
    Result Minimize(int residualCount, std::vector<double>& parameters, const Control& control);

protected:
    // Told between iterations when printing is asked for; the curve fits never ask.
    virtual void PrintProgress(const double* parameters, int parameterCount, const double* residuals,
        int residualCount, int iteration);
    // Fills residuals[0..residualCount) at the trial parameters; false breaks the minimisation.
    virtual bool EvaluateResiduals(
        const double* parameters, int parameterCount, double* residuals, int residualCount)
        = 0;

private:
    static int Evaluate(void* self, int m, int n, const double* x, double* fvec, int iflag);
    int mEvaluations = 0;
};
