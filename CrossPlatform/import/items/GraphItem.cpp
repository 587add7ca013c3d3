/*
 * Writes a line graph as one content element with fixed graph settings, under which the plot areas
 * save themselves in list order. Plot areas are added or replaced beforehand.
 */
#include "CrossPlatform/import/items/GraphItem.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

#include <utility>

namespace VelmarinImportHelper {

GraphItem::GraphItem()
    : WorkbookItem(QStringLiteral("VNLineGraph"))
{
}

void GraphItem::SetPlotArea(int index, GraphPlotArea plotArea)
{
    // Replaces but never appends: with two plot areas, index 2 is ignored just as -1 is.
    if (index >= 0 && index < mPlotAreas.size())
        mPlotAreas[index] = std::move(plotArea);
}

void GraphItem::SaveContent(QDomElement& item)
{
    QDomElement graph = item.ownerDocument().createElement(GetContentClassName());
    item.appendChild(graph);
    for (const char* flag : { "LineGraphAllowAxisAndPlotAreaMovement", "LineGraphShowMirroredIndependentAxes",
             "LineGraphAddDataSets", "LineGraphShowAreaUnderCurve" })
        XmlWriteIntAttribute(graph, QString::fromLatin1(flag), 0);
    XmlWriteFlaggedIntElement(graph, QStringLiteral("LineGraphAutoScalingBehavior"), true, 0);
    // By reference, so that changes a plot area makes to its curves while saving stay in this item
    // and not in a copy.
    for (GraphPlotArea& plotArea : mPlotAreas)
        plotArea.Save(graph);
}

} // namespace VelmarinImportHelper
