#pragma once
#include "CrossPlatform/graph/HeldPlotAreaOwner.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>

class QObject;
class VNLineGraph;
class VNMultiPlotAreaDisplay;
class VNPlotArea;
class VNSmartToolOwner;
class ZGraphTool;

// A plot area taken out of a graph display with its graph tools. Redo keeps the plot area, as its owner,
// and the tools; undo puts both back. The display is held through a guarded pointer to its object: once
// it is gone the command does nothing.
class UndoPlotAreaRemove : public QUndoCommand, public HeldPlotAreaOwner
{
public:
    UndoPlotAreaRemove(VNLineGraph* graph, int index);
    // The display's object guards the display and its tool owner.
    UndoPlotAreaRemove(
        VNMultiPlotAreaDisplay* display, VNSmartToolOwner* tools, QObject* displayObject, int index);
    ~UndoPlotAreaRemove() override;

    void redo() override;
    void undo() override;

    VNPlotArea* GetPlotArea() const { return mPlotArea; }
    bool OwnsPlotArea() const { return mOwned; }

protected:
    void ForgetPlotArea(ZPlotArea* plotArea) override;

private:
    VNMultiPlotAreaDisplay* Display() const { return mGuard ? mDisplay : nullptr; }

    VNMultiPlotAreaDisplay* mDisplay;
    VNSmartToolOwner* mTools;
    QPointer<QObject> mGuard;
    int mIndex;
    VNPlotArea* mPlotArea = nullptr;
    bool mOwned = false;
    QList<ZGraphTool*> mDetachedTools;
};
