#include "CrossPlatform/graph/VNPlotArea.h"

VNPlotArea::VNPlotArea(QGraphicsItem* parent, IPlotAreaOwner* owner)
    : ZPlotArea(parent, owner)
{
}

VNPlotArea::~VNPlotArea() = default;
