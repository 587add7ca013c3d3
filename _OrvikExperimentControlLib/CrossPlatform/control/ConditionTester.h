#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

// Answers, for each value of one stream in arrival order, whether a condition is met at a level.
// Comparisons read values as doubles (NaN in the not-a-number state, 0 when unset) and treat values
// within 2^-52 of each other as equal. Main thread only.
class ConditionTester
{
public:
    explicit ConditionTester(const ZDataValue& level)
        : mLevel(level)
    {
    }
    ConditionTester(const ConditionTester&) = delete;
    ConditionTester& operator=(const ConditionTester&) = delete;

    // Forgets what the stream showed so far.
    virtual void Reset() { }
    virtual bool Test(const ZDataValue& value) = 0;
    virtual ~ConditionTester() = default;

    const ZDataValue& GetLevel() const { return mLevel; }
    void SetLevel(const ZDataValue& level) { mLevel = level; }

protected:
    // 0 within the tolerance, else -1 when a < b, else 1 (also for NaN).
    static int Compare(double a, double b);
    static double AsDouble(const ZDataValue& value);
    double Level() const { return AsDouble(mLevel); }

private:
    ZDataValue mLevel;
};
