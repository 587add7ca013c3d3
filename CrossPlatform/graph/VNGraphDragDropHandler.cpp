#include "CrossPlatform/graph/VNGraphDragDropHandler.h"

int VNGraphDragDropHandler::CountPlotAreas()
{
    const int count = DragPlotAreas().size();
    if (count < 2)
        mSeveralPlotAreas = false;
    return count;
}

void VNGraphDragDropHandler::SetMoveMode(bool on)
{
    mMoveMode = on;
    if (on) {
        mDragState = mSeveralPlotAreas ? 3 : 1;
    } else {
        ClearDropHighlights();
        mDragState = 0;
    }
}

void VNGraphDragDropHandler::UpdateDragState()
{
    mDragState = mMoveMode ? (mSeveralPlotAreas ? 3 : 1) : (mSeveralPlotAreas ? 2 : 0);
}

void VNGraphDragDropHandler::PaintDropZones(QPainter* painter, const QRectF& area) const
{
    (void)painter;
    (void)area;
}
