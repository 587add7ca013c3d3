/*
 * Removes a selection by hiding and deactivating its tool, not by deleting it, so that undo can
 * revive the same object. Both directions do nothing once the tool is gone.
 */
#include "CrossPlatform/graphtools/VNRedoUndoMeasurementRendererRemoveSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "framework/core/language/ZResourceManager.h"

VNRedoUndoMeasurementRendererRemoveSelection::VNRedoUndoMeasurementRendererRemoveSelection(
    VNGraphSelectionTool* tool)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mTool(tool)
{
}

void VNRedoUndoMeasurementRendererRemoveSelection::redo()
{
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool)
        return;
    tool->SetBoxShown(false);
    tool->SetActive(false);
    tool->RemoveSelections();
    tool->SetActivationOfSelectionsInAssociatedBundles(false);
    // The tool keeps its private bundle: the fits made on the selection read their rows from it.
}

void VNRedoUndoMeasurementRendererRemoveSelection::undo()
{
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool)
        return;
    tool->SetBoxShown(true);
    tool->SetActive(true);
    // The input is bound again before the box geometry is applied, and the associated bundles are
    // activated last, once the selection is back in place.
    tool->RebindFirstInputDefinition();
    tool->ApplyBoxGeometry();
    tool->SetActivationOfSelectionsInAssociatedBundles(true);
}
