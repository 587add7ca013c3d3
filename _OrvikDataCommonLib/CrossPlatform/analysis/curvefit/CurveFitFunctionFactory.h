#pragma once

#include <memory>

namespace ZData {
class IDataCurveFitFunction;
}

// A new model function of the kind (IDataCurveFitFunction::Kind), as after creation: no terms, not
// weighted. Null for the user kind, which CreateUserCurveFitFunction makes, and for codes outside the
// list, so a kind read from a file needs no check of its own. Main thread.
std::unique_ptr<ZData::IDataCurveFitFunction> CreateCurveFitFunction(int kind);
