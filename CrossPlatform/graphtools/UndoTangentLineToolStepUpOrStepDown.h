#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class VNTangentLineTool;
class ZPlotArea;

// A step of a tangent line tool's point to the next or previous row as one undo step: redo computes
// the tangent at the target row, undo at the row before the step. The run is kept as its data token
// and found again on the plot area each time: a command whose tool or run has gone does nothing and
// becomes obsolete; a row the run no longer holds changes nothing. The command refers to the tool and
// never owns it. Main thread only.
class UndoTangentLineToolStepUpOrStepDown : public QUndoCommand
{
public:
    UndoTangentLineToolStepUpOrStepDown(VNTangentLineTool* tool, int targetRow, int currentRow);

    void redo() override;
    void undo() override;

    int GetTargetRow() const { return mTargetRow; }
    int GetCurrentRow() const { return mCurrentRow; }

private:
    // True when the tool now sits on the row.
    bool MoveTo(int row);

    QPointer<VNTangentLineTool> mTool;
    QPointer<ZPlotArea> mPlotArea;
    int mTargetRow;
    int mCurrentRow;
    QPointF mAnchorValue;
    QPointF mTangentPoint;
    bool mFirstRun = true;
    ZDataToken mToken;
    double mPressSlope = 0;
};
