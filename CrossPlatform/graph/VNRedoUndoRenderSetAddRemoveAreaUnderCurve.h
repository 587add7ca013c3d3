#pragma once

#include <QList>
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class VNPlotArea;
class VNRenderSet;
class ZTwoDimensionDataRender;

// Shows or hides the area under the curve on the pane and on the renderers active when it was built;
// undo applies the opposite. Renderers deleted in between, and a deleted pane, are left out.
class VNRedoUndoRenderSetAddRemoveAreaUnderCurve : public QUndoCommand
{
public:
    VNRedoUndoRenderSetAddRemoveAreaUnderCurve(VNRenderSet* renderSet, bool show, const QString& text);

    void redo() override;
    void undo() override;

    const QList<ZTwoDimensionDataRender*>& GetRenderers() const { return mRenderers; }

private:
    void Apply(bool show);

    QPointer<VNPlotArea> mPlotArea;
    bool mShow = false;
    QList<ZTwoDimensionDataRender*> mRenderers;
    QList<std::weak_ptr<void>> mLifetimes;
};
