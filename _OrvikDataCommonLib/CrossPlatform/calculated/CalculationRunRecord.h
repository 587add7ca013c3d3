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
    // The last row an appended report of the bundle asked to compute, -1 for none. The bundle reports
    // only rows every input has, which later appends leave as they are, and an index pass reports its
    // last row again when another input reaches it: computed again, that row would be written over
    // with its own value, a change of the run to everyone who reads it.
    int64_t mAppendedThrough = -1;
};
