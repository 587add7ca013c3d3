#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"

#include <cstdint>

namespace ZData {
// A named physical or user constant that formulas use.
class IExperimentalConstant : public ISingleValueDataSource
{
public:
    ~IExperimentalConstant() override = default;

    // False for the predefined constants that the repository makes from its definitions.
    virtual bool IsUserDefined() const = 0;
    // The type number of the definition a predefined constant was made from; 0 for user constants.
    virtual int32_t GetConstantType() const = 0;
};
} // namespace ZData
