#pragma once

#include <QList>
#include <QUndoCommand>

#include <memory>

class ZRenderSet;
class ZTwoDimensionDataRender;

// Adds (or removes) one kind of curve fit on the renderers that were active when it was built; undo
// does the reverse. Renderers deleted in between are left out, and a deleted render set is not called.
class VNRedoUndoRenderSetAddRemoveCurveFit : public QUndoCommand
{
public:
    VNRedoUndoRenderSetAddRemoveCurveFit(
        ZRenderSet* renderSet, int fitKind, bool add, bool show, const QString& text);

    void redo() override;
    void undo() override;

    const QList<ZTwoDimensionDataRender*>& GetRenderers() const { return mRenderers; }

private:
    void Apply(bool add);
    QList<ZTwoDimensionDataRender*> LivingRenderers() const;

    ZRenderSet* mRenderSet = nullptr;
    std::weak_ptr<void> mRenderSetLifetime;
    int mFitKind = 0;
    bool mAdd = true;
    bool mShow = true;
    QList<ZTwoDimensionDataRender*> mRenderers;
    QList<std::weak_ptr<void>> mLifetimes;
};
