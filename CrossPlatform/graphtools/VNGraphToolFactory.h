#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphToolFactory.h"

class ZGraphVisualLayerer;
class ZSmartToolOwner;

// The product's one graph tool factory: makes the tool of a kind as a child of the plot area's data
// area, numbered by the owner's tool count at that moment. Null for a kind it cannot make (4, 5, 6,
// 12, and 7 on one plot area). The owner takes the tool. Main thread only.
class VNGraphToolFactory : public ZGraphToolFactory
{
public:
    VNGraphToolFactory(ZGraphVisualLayerer* layerer, ZSmartToolOwner* owner);

    // Kind 7 only, over at least one plot area.
    ZGraphTool* CreateTool(int kind, const QList<ZPlotArea*>& plotAreas) override;
    // The argument is the font; only kind 8 uses it.
    ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument) override;

private:
    ZGraphVisualLayerer* mLayerer;
    ZSmartToolOwner* mOwner;
};
