#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZValueSteps.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <algorithm>
#include <cmath>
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

namespace {
// Read and step records: the number of each record shifted (when `Shifted`), then every step made on it
// where its state is in the step's reach. A shift or a scale is (x - a) * c + d, a ratio (x - a) / b * c + d,
// the very operations of Apply, so the numbers come out the same to the bit.
template <int N, bool Shifted, bool Divides>
void ReadStepped(const unsigned char* record, double shift, ZDataValue* values, int count,
    const double (&a)[4], const double (&b)[4], const double (&c)[4], const double (&d)[4],
    const uint64_t (&setOnly)[4])
{
    for (int i = 0; i < count; ++i, record += ZDataValue::StoredSize) {
        ZDataValue value;
        ZDataValue::ReadRecord(record, value);
        const uint32_t attribute = value.GetAttribute();
        double number = value.GetValue();
        if (Shifted)
            number += shift;
        const uint32_t state = attribute & ZData::AttributeStateMask;
        // Every reach holds set values, the usual state: all the steps, without choosing.
        if (state == ZDataValue::StateSet) {
            for (int s = 0; s < N; ++s)
                number = Divides ? (number - a[s]) / b[s] * c[s] + d[s] : (number - a[s]) * c[s] + d[s];
            values[i] = ZDataValue(attribute, number);
            continue;
        }
        const uint64_t isNumber = uint64_t(0)
            - (uint64_t(state != ZDataValue::StateUnset) & uint64_t(state != ZDataValue::StateImaginary));
        for (int s = 0; s < N; ++s) {
            const double changed
                = Divides ? (number - a[s]) / b[s] * c[s] + d[s] : (number - a[s]) * c[s] + d[s];
            const uint64_t mask = isNumber & ~setOnly[s];
            uint64_t kept = 0;
            uint64_t made = 0;
            std::memcpy(&kept, &number, sizeof kept);
            std::memcpy(&made, &changed, sizeof made);
            const uint64_t chosen = (made & mask) | (kept & ~mask);
            std::memcpy(&number, &chosen, sizeof number);
        }
        values[i] = ZDataValue(attribute, number);
    }
}

template <int N>
void ReadSteppedAs(bool shifted, bool divides, const unsigned char* record, double shift, ZDataValue* values,
    int count, const double (&a)[4], const double (&b)[4], const double (&c)[4], const double (&d)[4],
    const uint64_t (&setOnly)[4])
{
    if (shifted && divides)
        ReadStepped<N, true, true>(record, shift, values, count, a, b, c, d, setOnly);
    else if (shifted)
        ReadStepped<N, true, false>(record, shift, values, count, a, b, c, d, setOnly);
    else if (divides)
        ReadStepped<N, false, true>(record, shift, values, count, a, b, c, d, setOnly);
    else
        ReadStepped<N, false, false>(record, shift, values, count, a, b, c, d, setOnly);
}
} // namespace

void ZValueSteps::ReadRecords(const unsigned char* records, double shift, ZDataValue* values, int count) const
{
    double a[MaxSteps] = {};
    double b[MaxSteps] = {};
    double c[MaxSteps] = {};
    double d[MaxSteps] = {};
    uint64_t setOnly[MaxSteps] = {};
    bool divides = false;
    for (int s = 0; s < mCount; ++s) {
        // A shift is a scale by 1 from 0, and a scale a ratio over 1: each gives the same number.
        a[s] = mSteps[s].mSourceOffset;
        b[s] = mSteps[s].mKind == Ratio ? mSteps[s].mSourceScale : 1.0;
        c[s] = mSteps[s].mTargetScale;
        d[s] = mSteps[s].mTargetOffset;
        setOnly[s] = mSteps[s].mReach == SetValues ? ~uint64_t(0) : uint64_t(0);
        divides = divides || mSteps[s].mKind == Ratio;
    }
    // Adding 0 would turn -0 into 0: a shift of 0 is no shift.
    const bool shifted = shift != 0.0;
    switch (mCount) {
    case 0:
        ReadSteppedAs<0>(shifted, false, records, shift, values, count, a, b, c, d, setOnly);
        break;
    case 1:
        ReadSteppedAs<1>(shifted, divides, records, shift, values, count, a, b, c, d, setOnly);
        break;
    case 2:
        ReadSteppedAs<2>(shifted, divides, records, shift, values, count, a, b, c, d, setOnly);
        break;
    case 3:
        ReadSteppedAs<3>(shifted, divides, records, shift, values, count, a, b, c, d, setOnly);
        break;
    default:
        ReadSteppedAs<4>(shifted, divides, records, shift, values, count, a, b, c, d, setOnly);
        break;
    }
}

bool ZValueSteps::KeepsNaNs() const
{
    for (int s = 0; s < mCount; ++s) {
        const Step& step = mSteps[s];
        const bool finite = std::isfinite(step.mSourceOffset) && std::isfinite(step.mSourceScale)
            && std::isfinite(step.mTargetScale) && std::isfinite(step.mTargetOffset);
        if (!finite)
            return false;
        if (step.mKind != Shift && step.mTargetScale == 0.0)
            return false;
        if (step.mKind == Ratio && step.mSourceScale == 0.0)
            return false;
    }
    return true;
}
