#pragma once
#include <QList>
#include <QVariant>

class ZDataToken;
class ZGraphTool;
class ZPlotArea;

// Makes the product's graph tools by kind; null for a kind it cannot make. The owner takes the tool.
class ZGraphToolFactory
{
public:
    virtual ~ZGraphToolFactory() = default;
    virtual ZGraphTool* CreateTool(int kind, const QList<ZDataToken>& arguments) = 0;
    virtual ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument) = 0;
};
