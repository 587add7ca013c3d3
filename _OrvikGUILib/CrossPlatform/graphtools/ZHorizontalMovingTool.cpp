/*
 * Limits a restricted move tool to sideways movement by setting its annotation's box flags once,
 * in the constructor.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZHorizontalMovingTool.h"

#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"

ZHorizontalMovingTool::ZHorizontalMovingTool(QGraphicsObject* parent, ZPlotArea* plotArea)
    : ZRestrictedMoveTool(parent, plotArea)
{
    // The base constructor must already have made the annotation and its box.
    ZSmartToolBox* handle = GetAnnotation()->GetBox();
    handle->mAllowAxisMovementX = true;
    handle->mAllowAxisMovementY = false;
    SwitchAnchorAndLineOff();
    CreateHandItem();
}
