#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"

class ZDataValue;

namespace ZData {
// The face of the bundle kind with exactly one input: one measurement in one run.
class IDataBundle1D : public IDataBundle
{
public:
    ~IDataBundle1D() override = default;

    // Value count of the single input; 0 without a connection.
    virtual int GetNumberOfValues() = 0;
    // Raw value of the last row; NoDataConnection without a connection.
    virtual int GetLastRawValue(ZDataValue& value) = 0;
};
} // namespace ZData
