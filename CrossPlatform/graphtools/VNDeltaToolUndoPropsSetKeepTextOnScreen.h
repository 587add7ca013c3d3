#pragma once
#include "CrossPlatform/graphtools/VNDeltaToolBoolPropertyCommand.h"

// Keeping the text boxes inside the plot area or not as one undo step of a coordinates tool.
class VNDeltaToolUndoPropsSetKeepTextOnScreen : public VNDeltaToolBoolPropertyCommand
{
public:
    VNDeltaToolUndoPropsSetKeepTextOnScreen(VNCoordinateToolManager* manager, bool value);
};
