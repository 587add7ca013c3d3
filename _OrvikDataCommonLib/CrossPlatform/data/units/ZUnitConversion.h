#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

class ZValueSteps;

// Linear conversion between two units of one group, through the group's base unit. A plain value:
// owners copy it whole and protect it when they share it across threads.
class ZUnitConversion
{
public:
    enum Result : int32_t { Ready = 0, NoUnit = 1, DifferentGroups = 2 };

    int32_t SetSourceUnit(int32_t unit);
    int32_t SetTargetUnit(int32_t unit);
    int32_t ComputeFactors();
    void Convert(ZDataValue& value) const;
    // Convert applied to a block of values in place, in the same steps, without a call per value.
    void ConvertBlock(ZDataValue* values, int count) const;
    // The block conversion as a step at the end of the list (none when nothing converts); false when the
    // list is full.
    bool AddBlockStep(ZValueSteps& steps) const;
    void ConvertBack(ZDataValue& value) const;
    // A difference of two values (a step, an accuracy) in the target unit: scaled, never shifted.
    double ConvertDifference(double difference) const;
    bool IsIdentity() const;
    void SourceToBase(ZDataValue& value) const;
    void TargetToBase(ZDataValue& value) const;
    void BaseToSource(ZDataValue& value) const;
    void BaseToTarget(ZDataValue& value) const;

    int32_t GetState() const { return mState; }
    int32_t GetSourceUnit() const { return mSourceUnit; }
    int32_t GetTargetUnit() const { return mTargetUnit; }

private:
    int32_t mState = 0;
    int32_t mSourceUnit = -1;
    int32_t mTargetUnit = -1;
    double mSourceScale = 1.0;
    double mSourceOffset = 0.0;
    double mTargetScale = 1.0;
    double mTargetOffset = 0.0;
};
