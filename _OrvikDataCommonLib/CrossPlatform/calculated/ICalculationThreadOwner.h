#pragma once

#include <cstdint>

class ZDataSet;

namespace ZData {
class IDataBundlenD;
}

// Told on the main thread each time a calculation thread has applied a work order to its data set.
class ICalculationThreadOwner
{
public:
    virtual ~ICalculationThreadOwner() = default;

    // True detaches the owner: the thread never calls it again.
    virtual bool OnWorkOrderCompleted(
        ZData::IDataBundlenD* bundle, ZDataSet* dataSet, uint32_t first, uint32_t last)
        = 0;
};
