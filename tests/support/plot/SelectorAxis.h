#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

// A dependent axis with a measurement selector of its own, as the product axis has; made inside a
// plot area it has the plot area as its parent, layout and first owner.
class SelectorAxis : public ZLinearAxis
{
public:
    explicit SelectorAxis(ILinearAxisOwner* owner = nullptr, bool horizontal = false)
        : ZLinearAxis(nullptr, nullptr, owner, horizontal, true)
        , mSelector(new ZDataSelectorGraphicsItem(this, 0))
    {
    }
    explicit SelectorAxis(ZPlotArea* plotArea)
        : ZLinearAxis(plotArea, plotArea, plotArea, false, true)
        , mSelector(new ZDataSelectorGraphicsItem(this, 0))
    {
    }
    ZDataSelectorGraphicsItem* GetDataSelector() override { return mSelector; }

    ZDataSelectorGraphicsItem* mSelector;
};
