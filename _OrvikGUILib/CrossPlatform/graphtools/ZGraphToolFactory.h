#pragma once
#include <QList>
#include <QVariant>

class ZGraphTool;
class ZPlotArea;

// Makes the product's graph tools by kind; null for a kind it cannot make. The owner takes the tool.
class ZGraphToolFactory
{
public:
    virtual ~ZGraphToolFactory() = default;
    // The tools that span several plot areas, given in display order.
    virtual ZGraphTool* CreateTool(int kind, const QList<ZPlotArea*>& plotAreas) = 0;
    virtual ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument) = 0;
};
