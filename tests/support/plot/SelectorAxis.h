#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

// A dependent axis with a measurement selector of its own, as the product axis has.
class SelectorAxis : public ZLinearAxis
{
public:
    SelectorAxis()
        : ZLinearAxis(nullptr, nullptr, nullptr, false, true)
        , mSelector(new ZDataSelectorGraphicsItem(this, 0))
    {
    }
    ZDataSelectorGraphicsItem* GetDataSelector() override { return mSelector; }

    ZDataSelectorGraphicsItem* mSelector;
};
