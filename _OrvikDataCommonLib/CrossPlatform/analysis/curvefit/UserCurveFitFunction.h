#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataUserCurveFitFunction.h"

#include <atomic>
#include <memory>

namespace ZCalculationSupport {
class IUserCurveFitExpressionService;
}

// The user-defined kind: a formula in the calculator's language, held as one user curve-fit expression
// that the calculator's service made for this function and takes back when the function goes. The
// parameters are the formula's symbols in the expression's order, the independent variable included,
// which takes the value x. A formula the calculator did not accept, one without a parameter to fit and
// one with more symbols than MaxParameterCount give a function without parameters, whose value is
// NaN everywhere; so does a function made without a calculator. Made, configured and deleted on the
// main thread; Evaluate runs on the fit's thread or the main thread, one at a time, under the curve-fit
// worker's lock, since the expression writes x into its own symbol.
class UserCurveFitFunction : public ZData::IDataUserCurveFitFunction
{
public:
    // The most symbols a fit takes from a formula: each free parameter adds a column over every point
    // to the minimiser's work, and the fit editor lists every parameter on a row of its own.
    static constexpr int MaxParameterCount = 32;

    // Takes a new expression from the service; none without a service.
    explicit UserCurveFitFunction(ZCalculationSupport::IUserCurveFitExpressionService* service);
    // Hands the expression back to the service registered by then, if any.
    ~UserCurveFitFunction() override;
    UserCurveFitFunction(const UserCurveFitFunction&) = delete;
    UserCurveFitFunction& operator=(const UserCurveFitFunction&) = delete;

    int GetType() const override { return User; }
    // The expression's value at x; NaN where the calculator reports the evaluation as failed.
    double Evaluate(double x, const QVector<ZCurveFitParameter>& parameters) const override;
    int GetParameterCount() const override;
    ZCalculationSupport::IUserCurveFitExpression* GetExpression() const override { return mExpression; }
    // A function of its own with the same formula and independent variable, which a fit's thread
    // evaluates while this one is edited or evaluated here; null where the service registered now
    // cannot make one alike. Main thread.
    std::unique_ptr<UserCurveFitFunction> Copy() const;

    // The user curve-fit expression service of the calculation services that the repository holds.
    static ZCalculationSupport::IUserCurveFitExpressionService* RegisteredExpressionService();

private:
    struct Adopt
    {
    };
    // Takes an expression the service made.
    UserCurveFitFunction(Adopt, ZCalculationSupport::IUserCurveFitExpression* expression);

    ZCalculationSupport::IUserCurveFitExpression* mExpression = nullptr;
    // The symbol count last logged as unusable, so that a formula is reported once, not per point.
    mutable std::atomic<int> mReportedCount { -1 };
};

// A new user-defined function with an expression from the calculator that the repository holds.
// The caller owns it. Main thread.
std::unique_ptr<UserCurveFitFunction> CreateUserCurveFitFunction();
