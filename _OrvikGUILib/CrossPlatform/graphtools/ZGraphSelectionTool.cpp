#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

ZGraphSelectionTool::ZGraphSelectionTool(QGraphicsObject* parent, ZPlotArea* plotArea)
    : ZGraphTool(parent, plotArea, 6)
    , mPlotArea(plotArea)
{
}

ZGraphSelectionTool::~ZGraphSelectionTool() = default;

void ZGraphSelectionTool::GetAxisLists(QList<ZLinearAxis*>& selecting, QList<ZLinearAxis*>& following) const
{
    selecting = mSelectingAxes;
    following = mFollowingAxes;
}

void ZGraphSelectionTool::SetAxisLists(
    const QList<ZLinearAxis*>& selecting, const QList<ZLinearAxis*>& following)
{
    mSelectingAxes = selecting;
    mFollowingAxes = following;
}

bool ZGraphSelectionTool::GetHorizontalExtent(double& minimum, double& maximum) const
{
    (void)minimum;
    (void)maximum;
    return false;
}

ZPlotArea* ZGraphSelectionTool::GetPlotArea() const
{
    return mPlotArea.data();
}

void ZGraphSelectionTool::SetPlotArea(ZPlotArea* plotArea)
{
    mPlotArea = plotArea;
}

bool ZGraphSelectionTool::GetSelectionBounds(double& lower, double& upper) const
{
    (void)lower;
    (void)upper;
    return false;
}
