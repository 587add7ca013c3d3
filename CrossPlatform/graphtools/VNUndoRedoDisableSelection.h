/*
 * Declares a command without fields of its own: Perform and Revert work only on the tool they are
 * handed.
 */
#pragma once
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

// Disables the selection; undo enables it. Text 11509.
class VNUndoRedoDisableSelection : public VNSelectionToolDataCommand
{
public:
    static constexpr int TextId = 11509;

    explicit VNUndoRedoDisableSelection(VNGraphSelectionTool* tool);

protected:
    void Perform(VNGraphSelectionTool& tool) override;
    void Revert(VNGraphSelectionTool& tool) override;
};
