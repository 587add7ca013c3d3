/*
 * Includes the selected points through the tool and shares UndoInclusion with the include-all
 * command, keeping no list of points itself.
 */
#include "CrossPlatform/graphtools/VNUndoRedoIncludeSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoIncludeSelection::VNUndoRedoIncludeSelection(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, true)
{
}

void VNUndoRedoIncludeSelection::Perform(VNGraphSelectionTool& tool)
{
    tool.IncludeSelectedData();
}

void VNUndoRedoIncludeSelection::Revert(VNGraphSelectionTool& tool)
{
    tool.UndoInclusion();
}
