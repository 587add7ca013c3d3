#pragma once
#include "CrossPlatform/graphtools/VNDeltaToolBoolPropertyCommand.h"

// Shading the rectangle between the points or not as one undo step of a coordinates tool.
class VNDeltaToolUndoPropsSetFillArea : public VNDeltaToolBoolPropertyCommand
{
public:
    VNDeltaToolUndoPropsSetFillArea(VNCoordinateToolManager* manager, bool value);
};
