/*
 * Copies an axis's scale state out in Take and writes it back in GiveBack while that axis lives.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZScaleSnapshot.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

void ZScaleSnapshot::Take(ZLinearAxis* axis)
{
    mAxis = axis;
    if (axis)
        mState = axis->GetScaleValues().GetSnapshot();
}

void ZScaleSnapshot::GiveBack() const
{
    if (mAxis)
        mAxis->SetScaleValueState(mState);
}
