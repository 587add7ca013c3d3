#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <algorithm>
#include <cstring>

namespace {
// The step's number where the value's state is in reach, the old number elsewhere; chosen on the bits,
// without a branch, so that the block changes in vector steps.
template <typename Change> void StepNumbers(ZDataValue* values, int count, bool setOnly, Change change)
{
    for (int i = 0; i < count; ++i) {
        const uint32_t attribute = values[i].GetAttribute();
        const uint32_t state = attribute & ZData::AttributeStateMask;
        const uint32_t inReach = setOnly
            ? uint32_t(state == ZDataValue::StateSet)
            : uint32_t(state != ZDataValue::StateUnset) & uint32_t(state != ZDataValue::StateImaginary);
        const uint64_t mask = uint64_t(0) - uint64_t(inReach);
        const double number = values[i].GetValue();
        const double changed = change(number);
        uint64_t kept = 0;
        uint64_t made = 0;
        std::memcpy(&kept, &number, sizeof kept);
        std::memcpy(&made, &changed, sizeof made);
        const uint64_t chosen = (made & mask) | (kept & ~mask);
        double result = 0;
        std::memcpy(&result, &chosen, sizeof result);
        values[i] = ZDataValue(attribute, result);
    }
}

// Whether every value is set: then every step changes every number.
bool AllSet(const ZDataValue* values, int count)
{
    uint32_t others = 0;
    for (int i = 0; i < count; ++i)
        others |= (values[i].GetAttribute() & ZData::AttributeStateMask) ^ ZDataValue::StateSet;
    return others == 0;
}

// Steps of the form (x - a) * c + d on set values, all of them made on a number before the next.
template <int N>
void ScaleAll(ZDataValue* values, int count, const double (&a)[4], const double (&c)[4], const double (&d)[4])
{
    for (int i = 0; i < count; ++i) {
        double x = values[i].GetValue();
        for (int s = 0; s < N; ++s)
            x = (x - a[s]) * c[s] + d[s];
        values[i] = ZDataValue(values[i].GetAttribute(), x);
    }
}
} // namespace

bool ZValueSteps::Add(const Step& step)
{
    if (mCount == MaxSteps)
        return false;
    mSteps[mCount++] = step;
    return true;
}

bool ZValueSteps::AddShift(Reach reach, double shift)
{
    return Add(Step { Shift, reach, 0.0, 1.0, 1.0, shift });
}

bool ZValueSteps::AddScale(Reach reach, double sourceOffset, double targetScale, double targetOffset)
{
    return Add(Step { Scale, reach, sourceOffset, 1.0, targetScale, targetOffset });
}

bool ZValueSteps::AddRatio(
    Reach reach, double sourceOffset, double sourceScale, double targetScale, double targetOffset)
{
    return Add(Step { Ratio, reach, sourceOffset, sourceScale, targetScale, targetOffset });
}

bool ZValueSteps::Append(const ZValueSteps& later)
{
    if (mCount + later.mCount > MaxSteps)
        return false;
    std::copy(later.mSteps, later.mSteps + later.mCount, mSteps + mCount);
    mCount += later.mCount;
    return true;
}

bool ZValueSteps::ApplyToSetValues(ZDataValue* values, int count) const
{
    // A shift is a scale by 1 from 0: x - 0 and x * 1 are x itself, so the result is the same number.
    double a[MaxSteps] = {};
    double c[MaxSteps] = {};
    double d[MaxSteps] = {};
    for (int s = 0; s < mCount; ++s) {
        if (mSteps[s].mKind == Ratio)
            return false;
        a[s] = mSteps[s].mSourceOffset;
        c[s] = mSteps[s].mTargetScale;
        d[s] = mSteps[s].mTargetOffset;
    }
    if (!AllSet(values, count))
        return false;
    switch (mCount) {
    case 1:
        ScaleAll<1>(values, count, a, c, d);
        break;
    case 2:
        ScaleAll<2>(values, count, a, c, d);
        break;
    case 3:
        ScaleAll<3>(values, count, a, c, d);
        break;
    default:
        ScaleAll<4>(values, count, a, c, d);
        break;
    }
    return true;
}

void ZValueSteps::Apply(ZDataValue* values, int count) const
{
    if (mCount == 0 || ApplyToSetValues(values, count))
        return;
    for (int s = 0; s < mCount; ++s) {
        const Step& step = mSteps[s];
        const bool setOnly = step.mReach == SetValues;
        const double sourceOffset = step.mSourceOffset;
        const double sourceScale = step.mSourceScale;
        const double targetScale = step.mTargetScale;
        const double targetOffset = step.mTargetOffset;
        switch (step.mKind) {
        case Shift:
            StepNumbers(values, count, setOnly, [=](double x) { return x + targetOffset; });
            break;
        case Scale:
            StepNumbers(values, count, setOnly,
                [=](double x) { return (x - sourceOffset) * targetScale + targetOffset; });
            break;
        case Ratio:
            StepNumbers(values, count, setOnly,
                [=](double x) { return (x - sourceOffset) / sourceScale * targetScale + targetOffset; });
            break;
        }
    }
}
