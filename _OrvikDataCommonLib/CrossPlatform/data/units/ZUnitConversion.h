#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>
#include <cstring>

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
    template <typename Step> static void ConvertEach(ZDataValue* values, int count, Step step);

    int32_t mState = 0;
    int32_t mSourceUnit = -1;
    int32_t mTargetUnit = -1;
    double mSourceScale = 1.0;
    double mSourceOffset = 0.0;
    double mTargetScale = 1.0;
    double mTargetOffset = 0.0;
};

inline void ZUnitConversion::ConvertBlock(ZDataValue* values, int count) const
{
    if (mSourceUnit == mTargetUnit || mState != 1)
        return;
    const double sourceOffset = mSourceOffset;
    const double sourceScale = mSourceScale;
    const double targetScale = mTargetScale;
    const double targetOffset = mTargetOffset;
    // From the group's base unit, where data sets mostly keep their values, the division by 1 changes
    // nothing: left out, the block converts in vector steps.
    if (sourceScale == 1.0) {
        ConvertEach(values, count, [=](double x) { return (x - sourceOffset) * targetScale + targetOffset; });
        return;
    }
    ConvertEach(values, count,
        [=](double x) { return (x - sourceOffset) / sourceScale * targetScale + targetOffset; });
}

template <typename Step> inline void ZUnitConversion::ConvertEach(ZDataValue* values, int count, Step step)
{
    // Unset and imaginary values keep their number. The choice is made on the bits of the two numbers,
    // not with a branch, so that the block converts in vector steps.
    for (int i = 0; i < count; ++i) {
        const uint32_t attribute = values[i].GetAttribute();
        const uint32_t state = attribute & ZData::AttributeStateMask;
        const uint64_t converts = uint64_t(0)
            - uint64_t(
                uint32_t(state != ZDataValue::StateUnset) & uint32_t(state != ZDataValue::StateImaginary));
        const double number = values[i].GetValue();
        const double converted = step(number);
        uint64_t kept = 0;
        uint64_t changed = 0;
        std::memcpy(&kept, &number, sizeof kept);
        std::memcpy(&changed, &converted, sizeof changed);
        const uint64_t chosen = (changed & converts) | (kept & ~converts);
        double result = 0;
        std::memcpy(&result, &chosen, sizeof result);
        values[i] = ZDataValue(attribute, result);
    }
}
