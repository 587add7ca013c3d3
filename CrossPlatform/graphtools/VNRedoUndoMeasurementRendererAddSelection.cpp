/*
 * Adds a selection to a measurement renderer as an undoable step. Redo makes the tool once or puts
 * the earlier one back, then registers, rebinds and shows it. Undo suspends the tool and takes it
 * out of the scene without destroying it. The flag mUndone together with a missing parent item
 * tells the destructor that the tool belongs to the command. The list mHiddenFits links a redo to
 * the undo after it.
 */
#include "CrossPlatform/graphtools/VNRedoUndoMeasurementRendererAddSelection.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsScene>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(addSelectionLog, "velmarin.graphtools.selection.add")

// The fit types checked for the plot area, when it shows curve fits and has an owner.
bool GetCheckedSelectionFitTypes(ZPlotArea* plotArea, QVector<int>& types)
{
    // On false the types stay as passed, which for MakeSelectionFits means empty.
    if (!plotArea || !plotArea->GetShowCurveFits() || !plotArea->GetOwner())
        return false;
    plotArea->GetOwner()->GetSelectedCurveFitTypes(plotArea->GetCurveFitSelections(), types);
    return true;
}
} // namespace

VNRedoUndoMeasurementRendererAddSelection::VNRedoUndoMeasurementRendererAddSelection(
    VNSmartToolOwner* owner, VNMeasurementDataRenderer* renderer)
    : QUndoCommand(ZResourceManager::GetString(TextId))
    , mRenderer(renderer)
    , mOwner(owner)
{
}

VNRedoUndoMeasurementRendererAddSelection::~VNRedoUndoMeasurementRendererAddSelection()
{
    VNGraphSelectionTool* tool = mTool.data();
    // A tool that is in use, or has a parent item again, is left alone.
    if (!mUndone || !tool || tool->parentItem())
        return;
    // The renderer and the owner go with their display; without the renderer the owner is gone too.
    if (mRenderer) {
        if (mOwner)
            mOwner->UnsubscribeTool(tool);
        // Must come before the delete, since the fits are looked up by the tool.
        mRenderer->RemoveCurveFitsOfSelection(tool);
    }
    delete tool;
}

void VNRedoUndoMeasurementRendererAddSelection::redo()
{
    VNMeasurementDataRenderer* renderer = mRenderer.data();
    if (!renderer || !mOwner)
        return;
    ITwoDimensionDataRendererOwner* rendererOwner = renderer->GetOwner();
    // Asked before CreateSelection, so that the new tool cannot count as an existing one. Without
    // a renderer owner the selection is treated as the first.
    const bool first = !rendererOwner || rendererOwner->GetSelectionTools(renderer).isEmpty();
    if (mTool) {
        mTool->setParentItem(mParentItem);
    } else {
        mTool = qobject_cast<VNGraphSelectionTool*>(renderer->CreateSelection(mOwner->GetLayerer()));
        if (!mTool) {
            qCInfo(addSelectionLog) << "the renderer made no selection";
            return;
        }
        // Done once, at creation: undo keeps the subscription, and the destructor ends it.
        mOwner->SubscribeTool(mTool);
        // Remembered because undo clears the tool's parent and a later redo needs it.
        mParentItem = mTool->parentItem();
    }
    VNGraphSelectionTool* tool = mTool.data();
    mOwner->AddTool(tool);
    tool->RebindFirstInputDefinition();
    if (auto* layerer = dynamic_cast<ZGraphVisualLayerer*>(mOwner))
        layerer->RestackItems(tool);
    tool->SetBoxShown(true);
    tool->RestoreTool(tool->GetDataToken());

    if (first) {
        // The visible or enabled fits are noted before they are hidden; afterwards they could not
        // be told from those that were already off.
        mHiddenFits.clear();
        const QList<ZCurveFitDisplayItem*> fits = renderer->GetCurveFitItems();
        for (ZCurveFitDisplayItem* fit : fits) {
            // A fit whose data owner is the renderer covers the whole series, so fits of other
            // selections are not collected.
            if (fit->GetDataOwner() == static_cast<const void*>(renderer)
                && (fit->IsShown() || fit->IsFitEnabled()))
                mHiddenFits.append(fit);
        }
        renderer->SetCurveFitShown(static_cast<const void*>(renderer), false);
    }
    // A redo after an undo finds the selection's fits still in the renderer's list, shown again by
    // the tool's restore; making new ones would add a set of fits with every cycle.
    if (!mFitsMade)
        MakeSelectionFits();
    mUndone = false;
}

void VNRedoUndoMeasurementRendererAddSelection::MakeSelectionFits()
{
    VNMeasurementDataRenderer* renderer = mRenderer.data();
    VNGraphSelectionTool* tool = mTool.data();
    // Set even when no type is checked, so types checked later are not added by a redo.
    mFitsMade = true;
    QVector<int> types;
    const bool show = GetCheckedSelectionFitTypes(tool->GetPlotArea(), types);
    for (int type : qAsConst(types)) {
        renderer->AddCurveFitToSelection(type, show, tool);
        // The qualified name calls the base version directly and bypasses any override.
        renderer->ZDataRenderBasicProperties::SetShowCurveFits(show);
    }
}

void VNRedoUndoMeasurementRendererAddSelection::undo()
{
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool)
        return;
    tool->SuspendTool(tool->GetDataToken());
    tool->RemoveSelections();
    // The private bundle stays: the selection's fits read their rows from it after a redo.
    tool->SetBoxShown(false);
    // Clearing the parent leaves the item in the scene at top level, so it must also be removed
    // from the scene.
    tool->setParentItem(nullptr);
    if (QGraphicsScene* scene = tool->scene())
        scene->removeItem(tool);
    if (mOwner)
        mOwner->RemoveTool(tool);
    // A fit can have been destroyed or dropped from the renderer since the redo; such fits are
    // skipped.
    for (const QPointer<ZCurveFitDisplayItem>& fit : qAsConst(mHiddenFits)) {
        if (!fit || !mRenderer || !mRenderer->GetCurveFitItems().contains(fit.data()))
            continue;
        fit->SetFitEnabled(true);
        fit->MarkShown(true);
        fit->SetShown(true);
    }
    mHiddenFits.clear();
    mUndone = true;
}

VNGraphSelectionTool* VNRedoUndoMeasurementRendererAddSelection::GetTool() const
{
    return mTool.data();
}
