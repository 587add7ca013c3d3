#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSpanMultiplePlotAreaTool.h"

#include <QPointer>
#include <QUndoCommand>

// The end of a drag of a multi-plot-area tool: undo puts the handle back where the drag began with
// the readouts' snapped flags of then; redo puts it where it stood when last undone. The first redo
// only re-snaps when snapping was off during the drag. A command whose tool is gone does nothing.
// Main thread only.
class ReleaseMouseUndoCommand : public QUndoCommand
{
public:
    ReleaseMouseUndoCommand(ZSpanMultiplePlotAreaTool* tool,
        const ZSpanMultiplePlotAreaTool::BundleStates& pressStates, const QPointF& pressCentre);

    void redo() override;
    void undo() override;

private:
    QPointer<ZSpanMultiplePlotAreaTool> mTool;
    ZSpanMultiplePlotAreaTool::BundleStates mPressStates;
    ZSpanMultiplePlotAreaTool::BundleStates mReleaseStates;
    QPointF mPressCentre;
    QPointF mReleaseCentre;
    bool mFirstRun = true;
};
