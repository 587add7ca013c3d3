/*
 * Moves a render set out of its plot area and back, keeping the object itself so that undo
 * restores the same renderers and inputs. Redo removes it, hides its renderers, reports its inputs
 * as removed and deactivates it; undo adds it first and then reverses the rest. The ownership flag
 * follows, and the destructor deletes only what the command holds.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoRenderSetDeletion.h"

#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QVector>

UndoRenderSetDeletion::UndoRenderSetDeletion(ZPlotArea* plotArea, ZRenderSet* renderSet)
    : mPlotArea(plotArea)
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
{
    if (renderSet)
        setText(renderSet->GetRenderSetDeletionText());
}

UndoRenderSetDeletion::~UndoRenderSetDeletion()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!mOwnsRenderSet || !renderSet)
        return;
    renderSet->SetPlotArea(nullptr);
    delete renderSet;
}

ZRenderSet* UndoRenderSetDeletion::GetRenderSet() const
{
    // The raw pointer is used only while the lifetime token lives, so a render set deleted
    // elsewhere gives null here.
    return mRenderSetLifetime.expired() ? nullptr : mRenderSet;
}

void UndoRenderSetDeletion::redo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!mPlotArea || !renderSet)
        return;
    mPlotArea->RemoveRenderSet(renderSet);
    // Asked after the removal, so hiding and input reports depend on the render set still having
    // an owner at this point.
    if (IRenderSetOwner* owner = renderSet->GetPlotArea()) {
        renderSet->HideAllRenderers(false);
        QVector<ZDataToken> inputs;
        renderSet->GetDisplayedDataSourceTokens(inputs);
        for (const ZDataToken& token : qAsConst(inputs))
            owner->InputRemoved(renderSet, token);
    }
    renderSet->SetActive(false);
    if (IPlotAreaOwner* owner = mPlotArea->GetOwner())
        owner->RenderSetRemoved(mPlotArea);
    mOwnsRenderSet = true;
}

void UndoRenderSetDeletion::undo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!mPlotArea || !renderSet)
        return;
    mPlotArea->AddRenderSet(renderSet);
    if (IRenderSetOwner* owner = renderSet->GetPlotArea()) {
        QVector<ZDataToken> inputs;
        renderSet->GetDisplayedDataSourceTokens(inputs);
        for (const ZDataToken& token : qAsConst(inputs))
            owner->InputAdded(renderSet, token);
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            // Renderers whose saved flag is off stay hidden, so undo does not show more than was
            // shown before.
            if (!renderer->GetSavedShowRenderer())
                continue;
            renderer->SetShown(true);
            // A renderer that is already active is not told again; ActiveChanged marks a real
            // switch from inactive to active.
            if (renderer->GetSavedActive() && !renderer->mActive) {
                renderer->mActive = true;
                renderer->ActiveChanged();
            }
        }
    }
    renderSet->SetActive(true);
    mOwnsRenderSet = false;
    if (IPlotAreaOwner* owner = mPlotArea->GetOwner())
        owner->RenderSetAdded(mPlotArea);
}
