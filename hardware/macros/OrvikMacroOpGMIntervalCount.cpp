/*
 * Yields a running total on each step that x yields and starts it again every cycle: with three
 * steps, x of 1, 2, 3, 4 gives 1, 3, 6, 4.
 */
#include "hardware/macros/OrvikMacroOpGMIntervalCount.h"

#include <QDebug>

void OrvikMacroOpGMIntervalCount::Reset()
{
    mSum = 0.0;
    mCounter = 0;
    mStepsPerCycle = 0;
}

bool OrvikMacroOpGMIntervalCount::Evaluate()
{
    if (mStepsPerCycle == 0)
        mStepsPerCycle = IntegerPart(mInterval / SamplePeriod());
    if (!EvaluateRead(1))
        return false;
    if (mStepsPerCycle == 1) {
        PassOn(0);
        return true;
    }
    // Cleared at the start of a cycle rather than its end, so the closing step still yields the
    // full total.
    if (mCounter == 0)
        mSum = 0.0;
    if (++mCounter == mStepsPerCycle) {
        mCounter = 0;
        qDebug(" ==> mCounter reset to 0, return true");
    }
    mSum += ArgumentValue(0);
    mTime = ArgumentTime(0);
    mValue = mSum;
    return true;
}
