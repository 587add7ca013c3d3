#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ILinearAxisOwner.h"

// A render set or plot area as an axis sees it, with answers the test sets.
class FakeLinearAxisOwner : public ILinearAxisOwner
{
public:
    bool GetPlotAreaFlag31() const override { return mScrolls; }
    int GetInteractionState() const override { return mInteractionState; }
    bool AllowsMeasurementSelector() const override { return false; }
    bool AskRenderSet(ZLinearAxis*) override { return mAcceptsTarget; }
    ZData::IDataBundle* GetAxisBundleSource() override { return mBundleSource; }

    bool mScrolls = true;
    int mInteractionState = 0;
    bool mAcceptsTarget = false;
    ZData::IDataBundle* mBundleSource = nullptr;
};
