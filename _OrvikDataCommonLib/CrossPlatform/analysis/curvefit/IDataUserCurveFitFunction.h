#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

namespace ZCalculationSupport {
class IUserCurveFitExpression;
}

namespace ZData {

// A model function whose formula the user wrote in the calculator's language. The fit editor edits
// the formula through the expression: the calculation manager gives its editing side for it.
class IDataUserCurveFitFunction : public IDataCurveFitFunction
{
public:
    // The function's own expression, not a copy; null when no calculator was there to make one.
    virtual ZCalculationSupport::IUserCurveFitExpression* GetExpression() const = 0;
};

} // namespace ZData
