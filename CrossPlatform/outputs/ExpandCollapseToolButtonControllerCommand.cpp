/*
 * Expands or collapses a tool's group and keeps the tool's user-change tally level, adding one in
 * redo and removing one in undo.
 */
#include "CrossPlatform/outputs/ExpandCollapseToolButtonControllerCommand.h"

#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"

ExpandCollapseToolButtonControllerCommand::ExpandCollapseToolButtonControllerCommand(
    IToolPaletteWidgetOwner* tool, Korvel::IOutput* output, const QString& text, int group, bool expanded)
    : ToolPaletteCommand(tool, output, CommandId)
    , mGroup(group)
    , mExpanded(expanded)
{
    setText(text);
}

void ExpandCollapseToolButtonControllerCommand::redo()
{
    IToolPaletteWidgetOwner* tool = FindTool();
    if (!tool)
        return;
    // The first run only records the change. For an expansion, undo then collapses the group and a
    // second redo expands it.
    if (!mFirstRedo)
        tool->SetSubPanelExpanded(mGroup, mExpanded);
    tool->AddUserChange();
    mFirstRedo = false;
}

void ExpandCollapseToolButtonControllerCommand::undo()
{
    IToolPaletteWidgetOwner* tool = FindTool();
    if (!tool)
        return;
    tool->SetSubPanelExpanded(mGroup, !mExpanded);
    tool->RemoveUserChange();
}
