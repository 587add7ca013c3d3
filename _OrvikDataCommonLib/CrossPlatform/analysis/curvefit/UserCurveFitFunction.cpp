/*
 * Evaluates a typed formula as a fit model by handing each point to an expression that the
 * calculator's service made. Copying and deleting look the service up through the repository at
 * the time instead of keeping a pointer to it, so they go to whichever service is registered then.
 * Evaluate asks GetParameterCount first, and its 0 for a missing or unusable formula becomes NaN
 * before the expression is touched.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/UserCurveFitFunction.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IUserCurveFitExpressionService.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"

#include <QDebug>

#include <limits>
#include <vector>

UserCurveFitFunction::UserCurveFitFunction(ZCalculationSupport::IUserCurveFitExpressionService* service)
{
    if (service)
        mExpression = service->CreateUserCurveFitExpression();
    if (!mExpression)
        qWarning("UserCurveFitFunction: no calculator made an expression; the function has no parameters");
}

UserCurveFitFunction::UserCurveFitFunction(Adopt, ZCalculationSupport::IUserCurveFitExpression* expression)
    : mExpression(expression)
{
}

std::unique_ptr<UserCurveFitFunction> UserCurveFitFunction::Copy() const
{
    ZCalculationSupport::IUserCurveFitExpressionService* service = RegisteredExpressionService();
    ZCalculationSupport::IUserCurveFitExpression* copied
        = service && mExpression ? service->CopyUserCurveFitExpression(mExpression) : nullptr;
    if (!copied)
        return nullptr;
    // The adopting constructor is private and out of reach of make_unique, so new is called here.
    return std::unique_ptr<UserCurveFitFunction>(new UserCurveFitFunction(Adopt(), copied));
}

UserCurveFitFunction::~UserCurveFitFunction()
{
    if (!mExpression)
        return;
    // A service that never made the expression ignores it.
    if (ZCalculationSupport::IUserCurveFitExpressionService* service = RegisteredExpressionService())
        service->DeleteUserCurveFitExpression(mExpression);
}

ZCalculationSupport::IUserCurveFitExpressionService* UserCurveFitFunction::RegisteredExpressionService()
{
    // Either link may be null, and a null one makes the result null.
    IDataSourceServices* repository = IDataSourceServices::Current();
    ZCalculationSupport::ICalculationServices* calculations
        = repository ? repository->GetCalculationServices() : nullptr;
    return calculations ? calculations->GetUserCurveFitExpressionService() : nullptr;
}

int UserCurveFitFunction::GetParameterCount() const
{
    if (!mExpression)
        return 0;
    // True counts the independent variable too, false only the symbols to fit: a·x + b gives 3 and
    // 2, and 3 is returned.
    const int symbols = mExpression->GetParameterCount(true);
    const int fitted = mExpression->GetParameterCount(false);
    if (fitted > 0 && symbols <= MaxParameterCount) {
        // A usable formula clears the record, so a later unusable one is logged even if its count
        // was logged before.
        mReportedCount.store(-1);
        return symbols;
    }
    // The exchange stores the new count and returns the old: with 33 symbols the first call logs,
    // and the next finds 33 and stays quiet.
    if (mReportedCount.exchange(symbols) != symbols) {
        if (symbols > MaxParameterCount)
            qWarning("UserCurveFitFunction: the formula has %d symbols, more than the %d a fit takes; "
                     "the function has no parameters",
                symbols, MaxParameterCount);
        else
            qWarning("UserCurveFitFunction: the formula has no parameter to fit (the calculator found "
                     "%d symbols); the function has no parameters",
                symbols);
    }
    return 0;
}

double UserCurveFitFunction::Evaluate(double x, const QVector<ZCurveFitParameter>& parameters) const
{
    const double failed = std::numeric_limits<double>::quiet_NaN();
    const int count = GetParameterCount();
    // A count of 0 also covers a null expression, which the call below would dereference; records
    // beyond the count are ignored.
    if (count == 0 || parameters.size() < count)
        return failed;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(parameters[i].mValue);
    double y = 0.0;
    return mExpression->EvaluateExpression(x, values, y) ? y : failed;
}

std::unique_ptr<UserCurveFitFunction> CreateUserCurveFitFunction()
{
    return std::make_unique<UserCurveFitFunction>(UserCurveFitFunction::RegisteredExpressionService());
}
