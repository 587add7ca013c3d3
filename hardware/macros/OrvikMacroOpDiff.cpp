/*
 * Holds the latest a and b in two marks until both are set, then yields their difference.
 */
#include "hardware/macros/OrvikMacroOpDiff.h"

void OrvikMacroOpDiff::Reset()
{
    mA.mSet = false;
    mB.mSet = false;
}

void OrvikMacroOpDiff::Keep(int index, Mark& mark)
{
    // A newer value overwrites one still waiting for its partner; a step without a value leaves
    // the mark alone.
    if (!EvaluateArgument(index))
        return;
    mark.mTime = ArgumentTime(index);
    mark.mValue = ArgumentValue(index);
    mark.mSet = true;
}

bool OrvikMacroOpDiff::Evaluate()
{
    Keep(0, mA);
    Keep(1, mB);
    if (!mA.mSet || !mB.mSet)
        return false;
    mValue = mA.mValue - mB.mValue;
    mTime = (mA.mTime + mB.mTime) / 2.0;
    if (ArgumentCount() > 2 && EvaluateArgument(2) && ArgumentValue(2) == 1.0)
        mValue /= mA.mTime - mB.mTime;
    // Clears both marks so that no value enters two results.
    Reset();
    return true;
}
