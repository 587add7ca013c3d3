/*
 * Locks the box of a restricted move tool to vertical movement and passes each drag offset on,
 * with the plot area, through WidgetPointEvent.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZVerticalMovingTool.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "framework/core/events/ZTwoArgDelegate.h"

ZVerticalMovingTool::ZVerticalMovingTool(QGraphicsObject* parent, ZPlotArea* plotArea)
    : ZRestrictedMoveTool(parent, plotArea)
{
    // Used unchecked, so the base constructor must already have provided the annotation and its
    // box.
    ZSmartToolBox* handle = GetAnnotation()->GetBox();
    handle->mAllowAxisMovementX = false;
    handle->mAllowAxisMovementY = true;
    handle->DraggedBy.AddHandler(ZTwoArgDelegate(this, &ZVerticalMovingTool::OnBoxMoved));
    CreateHandItem();
}

void ZVerticalMovingTool::OnBoxMoved(unsigned int, QPointF offset)
{
    WidgetPointEvent.Raise(GetPlotArea(), offset);
}
