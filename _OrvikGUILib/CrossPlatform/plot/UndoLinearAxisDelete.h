#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include <QPointer>
#include <QUndoCommand>

class ZLinearAxis;
class ZPlotArea;

// Takes the dependent axis at a place out of its plot area; undo puts it back there. The axis stays a
// hidden child of the plot area, which deletes it; the command never does.
class UndoLinearAxisDelete : public QUndoCommand
{
public:
    UndoLinearAxisDelete(ZPlotArea* plotArea, const ZAxisUsage& where);

    void redo() override;
    void undo() override;
    ZLinearAxis* GetAxis() const { return mAxis; }
    bool HoldsAxis() const { return mHoldsAxis; }

private:
    QPointer<ZPlotArea> mPlotArea;
    QPointer<ZLinearAxis> mAxis;
    ZAxisUsage mWhere;
    bool mHoldsAxis = false;
};
