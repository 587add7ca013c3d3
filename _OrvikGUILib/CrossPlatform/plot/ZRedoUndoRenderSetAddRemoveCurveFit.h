#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZActiveRendererList.h"

#include <QUndoCommand>

#include <memory>

class ZRenderSet;

// Adds (or removes) one kind of curve fit on the renderers that were active when it was built; undo
// does the reverse. Renderers deleted in between are left out, and a deleted render set is not called.
class ZRedoUndoRenderSetAddRemoveCurveFit : public QUndoCommand
{
public:
    ZRedoUndoRenderSetAddRemoveCurveFit(
        ZRenderSet* renderSet, int fitKind, bool add, bool show, const QString& text);

    void redo() override;
    void undo() override;

    const QList<ZTwoDimensionDataRender*>& GetRenderers() const { return mRenderers.GetRenderers(); }

private:
    void Apply(bool add);

    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    int mFitKind = 0;
    bool mAdd = true;
    bool mShow = true;
    ZActiveRendererList mRenderers;
};
