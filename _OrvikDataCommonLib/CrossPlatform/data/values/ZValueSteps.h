#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>

// Number steps that the adapters of a chain hand up a block read, each to be made after the ones before
// it, so that the block is passed over once for all of them. A step changes the numbers of the values
// whose state it names and leaves the rest as they are. A plain value.
class ZValueSteps
{
public:
    static constexpr int MaxSteps = 4;
    // The values a step changes: set values only, or every value with a number (not unset, not imaginary).
    enum Reach : uint8_t { SetValues, NumberValues };

    bool IsEmpty() const { return mCount == 0; }
    // Each adds one step at the end; false, and nothing added, when the list is full.
    // x + shift.
    bool AddShift(Reach reach, double shift);
    // (x - sourceOffset) * targetScale + targetOffset.
    bool AddScale(Reach reach, double sourceOffset, double targetScale, double targetOffset);
    // (x - sourceOffset) / sourceScale * targetScale + targetOffset.
    bool AddRatio(
        Reach reach, double sourceOffset, double sourceScale, double targetScale, double targetOffset);
    // The other list's steps after these; false, and this list unchanged, when they do not all fit.
    bool Append(const ZValueSteps& later);

    void Apply(ZDataValue* values, int count) const;
    // Stored records (ZDataValue::ReadRecord's form, one after another) read into values with `shift`
    // added to every number and then these steps made, in one pass: the same values as reading them,
    // shifting them and Apply.
    void ReadRecords(const unsigned char* records, double shift, ZDataValue* values, int count) const;
    // Whether no step can turn a number into NaN: every constant finite and no scale or divisor 0. NaN
    // stays NaN through any step, so with these a test for NaN gives the same answer before the steps
    // and after them.
    bool KeepsNaNs() const;

private:
    enum Kind : uint8_t { Shift, Scale, Ratio };
    struct Step
    {
        Kind mKind;
        Reach mReach;
        double mSourceOffset;
        double mSourceScale;
        double mTargetScale;
        double mTargetOffset;
    };
    bool Add(const Step& step);
    // The quick form of Apply for blocks of set values and steps without a division; false, with the
    // block untouched, for others.
    bool ApplyToSetValues(ZDataValue* values, int count) const;

    Step mSteps[MaxSteps] = {};
    int mCount = 0;
};
