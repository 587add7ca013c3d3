#pragma once
#include "CrossPlatform/graphtools/VNDeltaToolBoolPropertyCommand.h"

// Showing or hiding the delta tool as one undo step of a coordinates tool.
class VNDeltaToolUndoPropsCursorVisible : public VNDeltaToolBoolPropertyCommand
{
public:
    VNDeltaToolUndoPropsCursorVisible(VNCoordinateToolManager* manager, bool value);
};
