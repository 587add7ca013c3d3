#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include <QPointer>
#include <QUndoCommand>

class ZLinearAxis;
class ZPlotArea;

// Puts a new dependent axis at its place; undo takes it out again. The axis stays a child of the plot
// area, which deletes it; the command never does. Once either is gone the command does nothing.
class UndoLinearAxisCreation : public QUndoCommand
{
public:
    UndoLinearAxisCreation(ZPlotArea* plotArea, ZLinearAxis* axis, const ZAxisUsage& where);

    void redo() override;
    void undo() override;
    // The axis is out of the plot area's lists, kept only here.
    bool HoldsAxis() const { return mHoldsAxis; }

private:
    QPointer<ZPlotArea> mPlotArea;
    QPointer<ZLinearAxis> mAxis;
    ZAxisUsage mWhere;
    bool mHoldsAxis = false;
};
