#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetAdapterChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetAdapterChange::ZRedoUndoRenderSetAdapterChange(
    ZRenderSet* renderSet, const ZAdapterToken& description)
    : QUndoCommand(QStringLiteral("Adapter Change"))
    , mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mNewDescription(description)
{
    if (!renderSet)
        return;
    mDependentBefore.Take(renderSet->GetDependentAxis());
    mIndependentBefore.Take(renderSet->GetIndependentAxis());
    // Undo must put back what the axis input has now, not merely drop the new adapter.
    ZLinearAxis* axis = renderSet->GetDependentAxis();
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    ZAdapterSetting current;
    ZAdapterToken currentToken;
    if (bundle && bundle->GetInputAdapter(axis->GetBundleInput(), description.GetCategory(), current))
        currentToken = ZAdapterToken(ZAdapterToken::KindSet, description.GetCategory(), current.mReserved,
            current.mParameter1, current.mParameter2, current.mParameter3);
    const ZAdapterToken undo = ZAdapterToken::MakeUndo(description, currentToken);
    if (undo.GetKind() != ZAdapterToken::KindNone)
        mOldDescription = undo;
}

ZRenderSet* ZRedoUndoRenderSetAdapterChange::GetRenderSet() const
{
    return mRenderSetLifetime.expired() ? nullptr : mRenderSet;
}

void ZRedoUndoRenderSetAdapterChange::redo()
{
    if (ZRenderSet* renderSet = GetRenderSet())
        renderSet->SetAdapter(mNewDescription);
}

void ZRedoUndoRenderSetAdapterChange::undo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    renderSet->SetAdapter(mOldDescription);
    mIndependentBefore.GiveBack();
    mDependentBefore.GiveBack();
}
