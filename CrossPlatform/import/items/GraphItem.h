#pragma once
#include "CrossPlatform/import/items/GraphPlotArea.h"
#include "CrossPlatform/import/items/WorkbookItem.h"

#include <QList>

namespace VelmarinImportHelper {

// An imported line graph with its plot areas in order. Main thread.
class GraphItem : public WorkbookItem
{
public:
    GraphItem();

    void AddPlotArea(const GraphPlotArea& plotArea) { mPlotAreas.append(plotArea); }
    // Replaces the plot area at that index; nothing for an index that names none.
    void SetPlotArea(int index, GraphPlotArea plotArea);
    void SaveContent(QDomElement& item) override;

    QList<GraphPlotArea> mPlotAreas;
};

} // namespace VelmarinImportHelper
