#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <cstdint>
#include <utility>

// Number steps that the adapters of a chain hand up a block read, each to be made after the ones before
// it, so that the block is passed over once for all of them. A step changes the numbers of the values
// whose state it names and leaves the rest as they are. A plain value.
class ZValueSteps
{
public:
    static constexpr int MaxSteps = 4;
    static constexpr int MaxMarkStretches = 8;
    // The values a step changes: set values only, or every value with a number (not unset, not imaginary).
    enum Reach : uint8_t { SetValues, NumberValues };

    // No steps and no marks.
    bool IsEmpty() const { return mCount == 0 && mMarksAt < 0; }
    // Each adds one step at the end; false, and nothing added, when the list is full.
    // x + shift.
    bool AddShift(Reach reach, double shift);
    // (x - sourceOffset) * targetScale + targetOffset.
    bool AddScale(Reach reach, double sourceOffset, double targetScale, double targetOffset);
    // (x - sourceOffset) / sourceScale * targetScale + targetOffset.
    bool AddRatio(
        Reach reach, double sourceOffset, double sourceScale, double targetScale, double targetOffset);
    // The other list's steps after these; false, and this list unchanged, when they do not all fit or
    // both lists hold marks.
    bool Append(const ZValueSteps& later);

    // Selection marks made in the same pass, after the steps already in the list and before those added
    // later: of a block's values, by position from 0, those in a stretch (first and last position,
    // ascending and apart) take the selection flag and the others lose it, wherever a value can carry
    // it (a number, not unset or imaginary, not excluded, not NaN, no flag above the selection's).
    // False, and nothing added, with more stretches than the list holds or marks already in it.
    bool AddMarks(const std::pair<int, int>* stretches, int count);
    bool HasMarks() const { return mMarksAt >= 0; }
    // The same steps, with the marks for the block that starts at `offset` of this one.
    ZValueSteps From(int offset) const;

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

    // The steps alone, from step `from` up to step `to`.
    ZValueSteps Part(int from, int to) const;
    void Mark(ZDataValue* values, int count) const;

    Step mSteps[MaxSteps] = {};
    int mCount = 0;
    // The number of steps made before the marks; -1 without marks.
    int mMarksAt = -1;
    int mMarkCount = 0;
    std::pair<int, int> mMarks[MaxMarkStretches] = {};
};
