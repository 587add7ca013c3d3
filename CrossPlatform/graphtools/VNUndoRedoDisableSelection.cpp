/*
 * Switches the tool's selection off and back on; Revert always enables it and does not look at the
 * state before Perform.
 */
#include "CrossPlatform/graphtools/VNUndoRedoDisableSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"

VNUndoRedoDisableSelection::VNUndoRedoDisableSelection(VNGraphSelectionTool* tool)
    : VNSelectionToolDataCommand(tool, TextId, false)
{
}

void VNUndoRedoDisableSelection::Perform(VNGraphSelectionTool& tool)
{
    tool.SetSelectionEnabled(false);
}

void VNUndoRedoDisableSelection::Revert(VNGraphSelectionTool& tool)
{
    tool.SetSelectionEnabled(true);
}
