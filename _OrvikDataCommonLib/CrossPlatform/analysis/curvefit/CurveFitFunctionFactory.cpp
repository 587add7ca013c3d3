/*
 * Turns a kind code into a new model function that the caller owns. The codes come from the
 * function interface, and each case builds one concrete class, handed back through the base type
 * so that callers work with the interface alone.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CosineHyperbolicFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CosineSquaredFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialBase10Func.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/ExponentialNaturalFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/GausianNormalizedFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/GaussianFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseExponentialFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseNthFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/InverseSquareFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LogBase10Func.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LogFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/LogNaturalFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/PolynomialFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/PowerFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/SineDampedFunc.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/SineFunc.h"

// Each call makes a separate object, so a term count set on one result does not affect another.
std::unique_ptr<ZData::IDataCurveFitFunction> CreateCurveFitFunction(int kind)
{
    using Function = ZData::IDataCurveFitFunction;
    // A new kind needs its own case here as well as a class; without it the code falls to the
    // default and callers get null.
    switch (kind) {
    case Function::Polynomial:
        return std::make_unique<PolynomialFunc>();
    case Function::Power:
        return std::make_unique<PowerFunc>();
    case Function::Inverse:
        return std::make_unique<InverseFunc>();
    case Function::InverseSquare:
        return std::make_unique<InverseSquareFunc>();
    case Function::InverseNth:
        return std::make_unique<InverseNthFunc>();
    case Function::Exponential:
        return std::make_unique<ExponentialFunc>();
    case Function::ExponentialBase10:
        return std::make_unique<ExponentialBase10Func>();
    case Function::ExponentialNatural:
        return std::make_unique<ExponentialNaturalFunc>();
    case Function::InverseExponential:
        return std::make_unique<InverseExponentialFunc>();
    case Function::Log:
        return std::make_unique<LogFunc>();
    case Function::LogBase10:
        return std::make_unique<LogBase10Func>();
    case Function::LogNatural:
        return std::make_unique<LogNaturalFunc>();
    case Function::Sine:
        return std::make_unique<SineFunc>();
    case Function::Gaussian:
        return std::make_unique<GaussianFunc>();
    // The class name has a single s in its first word, unlike the enumerator, which matters when
    // searching for it.
    case Function::GaussianNormalized:
        return std::make_unique<GausianNormalizedFunc>();
    case Function::SineDamped:
        return std::make_unique<SineDampedFunc>();
    // Has a fixed list of four parameters, so it can be evaluated without a term count.
    case Function::CosineSquared:
        return std::make_unique<CosineSquaredFunc>();
    // Starts with no terms and therefore one parameter, the constant. The caller sets the term
    // count before sizing the list: 2 terms need 3 · 2 + 1 = 7 parameters.
    case Function::CosineHyperbolic:
        return std::make_unique<CosineHyperbolicFunc>();
    // An unknown code is an ordinary result, not an error, so callers must test for null before
    // use.
    default:
        return nullptr;
    }
}
