#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZActiveRendererList.h"

#include <QUndoCommand>

#include <memory>

class ZRenderSet;

// Shows (or hides) the curve fits of the renderers that were active when it was built; undo does the
// reverse. A deleted render set is not called.
class ZRedoUndoRenderSetCurveFitVisibility : public QUndoCommand
{
public:
    ZRedoUndoRenderSetCurveFitVisibility(ZRenderSet* renderSet, bool visible, const QString& text);

    void redo() override;
    void undo() override;

    const QList<ZTwoDimensionDataRender*>& GetRenderers() const { return mRenderers.GetRenderers(); }

private:
    void Apply(bool visible);

    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    bool mVisible = true;
    ZActiveRendererList mRenderers;
};
