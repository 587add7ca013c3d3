/*
 * Wraps the inherited change of data between adding and removing the render set. Each step sets
 * the ownership flag last, and the destructor deletes the render set only when the latest
 * completed step was an undo.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetCreation.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

UndoRenderSetCreation::UndoRenderSetCreation(
    ZPlotArea* plotArea, const ZDataToken& token, ZRenderSet* renderSet)
    : ZRedoUndoRenderSetDependentMeasurementChange(renderSet, token, ZDataToken::Null(), QString(), false)
    , mPlotArea(plotArea)
{
    setText(renderSet ? renderSet->GetRenderSetCreationText() : QString());
}

UndoRenderSetCreation::~UndoRenderSetCreation()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!mOwnsRenderSet || !renderSet)
        return;
    renderSet->SetPlotArea(nullptr);
    delete renderSet;
}

void UndoRenderSetCreation::redo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!mPlotArea || !renderSet)
        return;
    mPlotArea->AddRenderSet(renderSet);
    ZRedoUndoRenderSetDependentMeasurementChange::redo();
    mOwnsRenderSet = false;
}

void UndoRenderSetCreation::undo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!mPlotArea || !renderSet)
        return;
    // The reverse of redo's order: the data is taken out while the render set is still in the plot
    // area, just as it was put in after the adding.
    ZRedoUndoRenderSetDependentMeasurementChange::undo();
    mPlotArea->RemoveRenderSet(renderSet);
    mOwnsRenderSet = true;
}
