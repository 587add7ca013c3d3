#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetMeasurementChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <utility>

namespace {
void DeleteHeld(QList<ZTwoDimensionDataRender*>& list)
{
    // Not told back: the lists are already empty when each renderer goes.
    for (ZTwoDimensionDataRender* renderer : std::exchange(list, {})) {
        renderer->SetOwner(nullptr);
        delete renderer;
    }
}

void Release(ZTwoDimensionDataRender* renderer)
{
    renderer->SetOwner(nullptr);
    renderer->SetItemsOwner(nullptr);
}
} // namespace

ZRedoUndoRenderSetMeasurementChange::ZRedoUndoRenderSetMeasurementChange(
    ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name)
    : QUndoCommand(name)
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mNewToken(newToken)
    , mExtraToken(extraToken)
    , mOldToken(renderSet ? renderSet->GetDependentToken() : ZDataToken::Null())
{
}

ZRedoUndoRenderSetMeasurementChange::~ZRedoUndoRenderSetMeasurementChange()
{
    if (mHoldsOld) {
        DeleteHeld(mOldRenderers);
        DeleteHeld(mOldDeletedRenderers);
    }
    if (mHoldsNew) {
        DeleteHeld(mNewRenderers);
        DeleteHeld(mNewDeletedRenderers);
    }
}

ZRenderSet* ZRedoUndoRenderSetMeasurementChange::GetRenderSet() const
{
    return mRenderSetLifetime.expired() ? nullptr : mRenderSet;
}

void ZRedoUndoRenderSetMeasurementChange::ShowToken(const ZDataToken& hidden, const ZDataToken& shown,
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    ZRenderSet* renderSet = GetRenderSet();
    renderSet->RemoveInputAndTell(hidden);
    const bool make = renderers.isEmpty() && parked.isEmpty();
    renderSet->AttachRenderers(renderers, parked);
    if (!shown.GetEUID().isNull())
        renderSet->AddInput(shown, make, false);
}

void ZRedoUndoRenderSetMeasurementChange::redo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    renderSet->DetachRenderers(this, mOldRenderers, mOldDeletedRenderers);
    mHoldsOld = true;
    mHoldsNew = false;
    ShowToken(mOldToken, mNewToken, mNewRenderers, mNewDeletedRenderers);
}

void ZRedoUndoRenderSetMeasurementChange::undo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    renderSet->DetachRenderers(this, mNewRenderers, mNewDeletedRenderers);
    mHoldsNew = true;
    mHoldsOld = false;
    ShowToken(mNewToken, mOldToken, mOldRenderers, mOldDeletedRenderers);
}

void ZRedoUndoRenderSetMeasurementChange::OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken)
{
    if (!renderer)
        return;
    for (QList<ZTwoDimensionDataRender*>* list :
        { &mOldRenderers, &mOldDeletedRenderers, &mNewRenderers, &mNewDeletedRenderers }) {
        if (list->removeOne(renderer)) {
            Release(renderer);
            return;
        }
    }
}

void ZRedoUndoRenderSetMeasurementChange::OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer)
{
    // A renderer already set aside stays there, held and owned: a second notice changes nothing.
    if (!renderer)
        return;
    if (mOldRenderers.removeOne(renderer))
        mOldDeletedRenderers.append(renderer);
    else if (mNewRenderers.removeOne(renderer))
        mNewDeletedRenderers.append(renderer);
}

void ZRedoUndoRenderSetMeasurementChange::OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer)
{
    if (mNewDeletedRenderers.removeOne(renderer))
        mNewRenderers.append(renderer);
    if (mOldDeletedRenderers.removeOne(renderer))
        mOldRenderers.append(renderer);
}
