#pragma once
#include "CrossPlatform/graphtools/VNDeltaToolBoolPropertyCommand.h"

// Letting the text boxes be dragged or not as one undo step of a coordinates tool.
class VNDeltaToolUndoPropsSetAllowTextMoving : public VNDeltaToolBoolPropertyCommand
{
public:
    VNDeltaToolUndoPropsSetAllowTextMoving(VNCoordinateToolManager* manager, bool value);
};
