#pragma once
#include "CrossPlatform/graph/HeldPlotAreaOwner.h"

#include <QPointer>
#include <QUndoCommand>

class QObject;
class VNLineGraph;
class VNMultiPlotAreaDisplay;
class VNPlotArea;

// A plot area added to a graph display. The first redo makes it; undo takes it out and keeps it, as its
// owner, until a redo puts the same plot area back or the command goes and deletes it. The display is
// held through a guarded pointer to its object: once it is gone the command does nothing.
class UndoPlotAreaCreate : public QUndoCommand, public HeldPlotAreaOwner
{
public:
    UndoPlotAreaCreate(VNLineGraph* graph, int index, bool creationFlag);
    // The display's object guards it.
    UndoPlotAreaCreate(VNMultiPlotAreaDisplay* display, QObject* displayObject, int index, bool creationFlag);
    ~UndoPlotAreaCreate() override;

    void redo() override;
    void undo() override;

    VNPlotArea* GetPlotArea() const { return mPlotArea; }
    bool OwnsPlotArea() const { return mOwned; }

protected:
    void ForgetPlotArea(ZPlotArea* plotArea) override;

private:
    VNMultiPlotAreaDisplay* Display() const { return mGuard ? mDisplay : nullptr; }

    VNMultiPlotAreaDisplay* mDisplay;
    QPointer<QObject> mGuard;
    int mIndex;
    VNPlotArea* mPlotArea = nullptr;
    bool mOwned = false;
    bool mCreationFlag;
};
