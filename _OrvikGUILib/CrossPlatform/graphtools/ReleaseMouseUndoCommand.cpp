/*
 * Swaps the tool between the two ends of a drag: undo samples the end position just before leaving
 * it, so that a later redo has a place to return to.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ReleaseMouseUndoCommand.h"

ReleaseMouseUndoCommand::ReleaseMouseUndoCommand(ZSpanMultiplePlotAreaTool* tool,
    const ZSpanMultiplePlotAreaTool::BundleStates& pressStates, const QPointF& pressCentre)
    : mTool(tool)
    , mPressStates(pressStates)
    , mPressCentre(pressCentre)
{
}

void ReleaseMouseUndoCommand::redo()
{
    if (!mTool)
        return;
    if (mFirstRun) {
        if (!mTool->IsSnapActive())
            mTool->RequestNearestPoints();
    } else {
        mTool->ApplyPosition(mReleaseStates, mReleaseCentre);
    }
    mTool->NotifyPositionChanged();
    mFirstRun = false;
}

void ReleaseMouseUndoCommand::undo()
{
    if (!mTool)
        return;
    // Read before ApplyPosition, which would overwrite the state being saved.
    mReleaseStates = mTool->CurrentSnapStates();
    mReleaseCentre = mTool->GetHandleCentre();
    mTool->ApplyPosition(mPressStates, mPressCentre);
}
