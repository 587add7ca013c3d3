/*
 * Declares an undoable command that looks its tool up through the base class on each run.
 */
#pragma once
#include "CrossPlatform/outputs/ToolPaletteCommand.h"

// A tool-palette tool's group of controls expanded or collapsed.
class ExpandCollapseToolButtonControllerCommand : public ToolPaletteCommand
{
public:
    static constexpr int CommandId = 74;

    ExpandCollapseToolButtonControllerCommand(IToolPaletteWidgetOwner* tool, Korvel::IOutput* output,
        const QString& text, int group, bool expanded);

    void redo() override;
    void undo() override;

private:
    int mGroup;
    // The state after redo; undo applies the opposite.
    bool mExpanded;
};
