#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

// The fixed function of a quick calculation, forward for reading and inverse for writing. This base
// is the processor of an unknown kind: it changes nothing and answers InvalidValue. Processors hold
// no data, so any thread may use them.
class ZQuickCalcProcessor
{
public:
    virtual ~ZQuickCalcProcessor() = default;
    virtual int32_t GetType() { return -1; }
    virtual uint32_t Apply(ZDataValue& value);
    virtual uint32_t ApplyInverse(ZDataValue& value);

    // A new processor of the kind, or null when the kind has none.
    static ZQuickCalcProcessor* Create(int32_t kind);
};
