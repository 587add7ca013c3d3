/*
 * Switches the tool's selection on and off again, the mirror of the disabling command; Revert
 * always disables, whatever the earlier state was.
 */
#include "CrossPlatform/graphtools/VNUndoRedoEnableSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoEnableSelection::VNUndoRedoEnableSelection(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, false)
{
}

void VNUndoRedoEnableSelection::Perform(VNGraphSelectionTool& tool)
{
    tool.SetSelectionEnabled(true);
}

void VNUndoRedoEnableSelection::Revert(VNGraphSelectionTool& tool)
{
    tool.SetSelectionEnabled(false);
}
