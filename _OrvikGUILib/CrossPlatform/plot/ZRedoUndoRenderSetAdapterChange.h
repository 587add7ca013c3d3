#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZScaleSnapshot.h"

#include <QUndoCommand>

#include <memory>

class ZRenderSet;

// An adapter (a quick calculation) on a render set's dependent measurement: redo applies the new
// description to every renderer and the axis's bundle, undo the description that puts back what the
// axis input had, and both axes get the scales from before. Main thread only.
class ZRedoUndoRenderSetAdapterChange : public QUndoCommand
{
public:
    ZRedoUndoRenderSetAdapterChange(ZRenderSet* renderSet, const ZAdapterToken& description);

    void redo() override;
    void undo() override;

    const ZAdapterToken& GetNewDescription() const { return mNewDescription; }
    const ZAdapterToken& GetOldDescription() const { return mOldDescription; }

private:
    ZRenderSet* GetRenderSet() const;

    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    ZScaleSnapshot mDependentBefore;
    ZScaleSnapshot mIndependentBefore;
    ZAdapterToken mNewDescription;
    ZAdapterToken mOldDescription { ZAdapterToken::KindNone, 0, 0, 0.0, 0.0, QVariant() };
};
