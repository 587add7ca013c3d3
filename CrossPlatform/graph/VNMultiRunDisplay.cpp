#include "CrossPlatform/graph/VNMultiRunDisplay.h"

VNMultiRunDisplay::VNMultiRunDisplay()
{
    mAvailableDataSets.mState = mAddsNewDataSets;
    mTrials.mState = false;
}

void VNMultiRunDisplay::SetColorStrategy(int index)
{
    if (index < 0 || index >= mColorStrategies.GetNames().size())
        return;
    mColorStrategies.SetIndex(index);
}
