#pragma once

#include <cstdint>
#include <memory>

class ZCalculationThread;

namespace ZData {
class IDataBundlenD;
}

// What a calculated measurement keeps for one run it computes: the bundle aligning the inputs' data
// sets of the run (the repository's) and the thread computing it (owned).
struct CalculationRunRecord
{
    ZData::IDataBundlenD* mBundle = nullptr;
    std::unique_ptr<ZCalculationThread> mThread;
    int32_t mIndVarType = 2;
    double mSamplePeriod = 0.0;
};
