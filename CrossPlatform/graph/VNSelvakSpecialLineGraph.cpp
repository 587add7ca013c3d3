#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

VNSelvakSpecialLineGraph::VNSelvakSpecialLineGraph(QGraphicsItem* parent)
    : VNLineGraph(parent)
{
    // This graph shows calibration runs and nothing else.
    for (VNPlotArea* plotArea : GetPlotAreas()) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            renderSet->SetCalibrationRunsOnly(true);
    }
}

VNSelvakSpecialLineGraph::~VNSelvakSpecialLineGraph() = default;

QObject* VNSelvakSpecialLineGraph::Create()
{
    return new VNSelvakSpecialLineGraph(nullptr);
}
