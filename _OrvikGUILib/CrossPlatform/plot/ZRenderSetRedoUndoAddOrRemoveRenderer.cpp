/*
 * Moves the renderers of one token out of a render set and back within an undo step, keeping them
 * alive in between. TakeOut detaches them into this object's lists and makes it their owner,
 * PutBack returns them, and the destructor deletes those still owned. Meanwhile notices about
 * deleted and restored data sets move a held renderer between the two lists. The render set may go
 * first, so the methods that change it ask GetRenderSet before they do.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetRedoUndoAddOrRemoveRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QLocale>

#include <utility>

// The axis states are taken here, so the object must be created before the change for undo to
// bring back the earlier state.
ZRenderSetRedoUndoAddOrRemoveRenderer::ZRenderSetRedoUndoAddOrRemoveRenderer(
    ZRenderSet* renderSet, const ZDataToken& token, const QString& name)
    : mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mToken(token)
    , mName(name)
{
    if (!renderSet)
        return;
    mDependentBefore.Take(renderSet->GetDependentAxis());
    mIndependentBefore.Take(renderSet->GetIndependentAxis());
}

ZRenderSetRedoUndoAddOrRemoveRenderer::~ZRenderSetRedoUndoAddOrRemoveRenderer()
{
    if (!mRenderersOwned)
        return;
    // Not told back: the lists are emptied before each renderer goes.
    for (QList<ZTwoDimensionDataRender*>* list : { &mRenderers, &mParkedRenderers }) {
        for (ZTwoDimensionDataRender* renderer : std::exchange(*list, {})) {
            renderer->SetOwner(nullptr);
            renderer->SetCurveFitOwner(nullptr);
            delete renderer;
        }
    }
}

QString ZRenderSetRedoUndoAddOrRemoveRenderer::DescribeChange(
    const ZRenderSet& renderSet, const ZDataToken& token, const QString& name, bool adding)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!token.IsMeasurementWide()) {
        ZDataSet* dataSet = repository ? repository->GetDataSetOfToken(token) : nullptr;
        const QString text
            = adding ? renderSet.GetAddingDataSetOnlyText() : renderSet.GetRemovingDataSetOnlyText();
        // One arg call fills both places in a single pass, so a name that contains %2 is not
        // itself replaced. A data set that is not found gives an empty name.
        return text.arg(name, dataSet ? dataSet->GetName() : QString());
    }
    ZData::IDataMeasurement* measurement = repository && IsMeasurementSourceType(token.GetDataSourceType())
        ? repository->AsDataMeasurement(repository->GetDataSource(token.GetEUID()))
        : nullptr;
    if (measurement) {
        const QString text = adding ? renderSet.GetAddingDataSetsText() : renderSet.GetRemovingDataSetsText();
        return text.arg(
            name, QLocale().toString(measurement->CountDataSets(ZData::IDataMeasurement::SelectAll)));
    }
    return (adding ? renderSet.GetAddingText() : renderSet.GetRemovingText()).arg(name);
}

// The raw pointer is given out only while the lifetime lasts; a null render set leaves an empty
// weak_ptr, which counts as expired.
ZRenderSet* ZRenderSetRedoUndoAddOrRemoveRenderer::GetRenderSet() const
{
    return mRenderSetLifetime.expired() ? nullptr : mRenderSet;
}

void ZRenderSetRedoUndoAddOrRemoveRenderer::undo()
{
    if (!GetRenderSet())
        return;
    // Restores the axes alone; renderers are moved by TakeOut and PutBack.
    mIndependentBefore.GiveBack();
    mDependentBefore.GiveBack();
}

void ZRenderSetRedoUndoAddOrRemoveRenderer::TakeOut()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    renderSet->DetachRenderersOfToken(mToken, this, mRenderers, mParkedRenderers);
    mRenderersOwned = true;
    renderSet->RemoveInputAndTell(mToken);
}

void ZRenderSetRedoUndoAddOrRemoveRenderer::PutBack()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    renderSet->AttachRenderers(mRenderers, mParkedRenderers);
    // Cleared only after the set has taken the renderers. If the set is gone, the early return
    // leaves them owned here, for the destructor to delete.
    mRenderersOwned = false;
    renderSet->AddInput(mToken, false, false);
}

void ZRenderSetRedoUndoAddOrRemoveRenderer::OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken)
{
    if (!renderer)
        return;
    // A renderer removed elsewhere has to leave the lists, or the destructor could still delete
    // it; one found in neither list is left untouched.
    if (mRenderers.removeOne(renderer) || mParkedRenderers.removeOne(renderer)) {
        renderer->SetOwner(nullptr);
        renderer->SetCurveFitOwner(nullptr);
    }
}

void ZRenderSetRedoUndoAddOrRemoveRenderer::OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer)
{
    if (mRenderers.removeOne(renderer))
        mParkedRenderers.append(renderer);
}

void ZRenderSetRedoUndoAddOrRemoveRenderer::OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer)
{
    // The renderer rejoins at the end of the list, so its former position is not kept; one that is
    // not parked here is ignored.
    if (mParkedRenderers.removeOne(renderer))
        mRenderers.append(renderer);
}
