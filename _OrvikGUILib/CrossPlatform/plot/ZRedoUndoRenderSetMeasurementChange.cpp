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
    renderer->SetCurveFitOwner(nullptr);
}
} // namespace

ZRedoUndoRenderSetMeasurementChange::ZRedoUndoRenderSetMeasurementChange(
    ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name)
    : QUndoCommand(name)
    , mRenderSet(renderSet)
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

void ZRedoUndoRenderSetMeasurementChange::ShowToken(const ZDataToken& hidden, const ZDataToken& shown,
    QList<ZTwoDimensionDataRender*>& renderers, QList<ZTwoDimensionDataRender*>& parked)
{
    mRenderSet->RemoveInputAndTell(hidden);
    const bool make = renderers.isEmpty() && parked.isEmpty();
    mRenderSet->AttachRenderers(renderers, parked);
    if (!shown.GetEUID().isNull())
        mRenderSet->AddInput(shown, make, false);
}

void ZRedoUndoRenderSetMeasurementChange::redo()
{
    if (!mRenderSet)
        return;
    mRenderSet->DetachRenderers(this, mOldRenderers, mOldDeletedRenderers);
    mHoldsOld = true;
    mHoldsNew = false;
    ShowToken(mOldToken, mNewToken, mNewRenderers, mNewDeletedRenderers);
}

void ZRedoUndoRenderSetMeasurementChange::undo()
{
    if (!mRenderSet)
        return;
    mRenderSet->DetachRenderers(this, mNewRenderers, mNewDeletedRenderers);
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
