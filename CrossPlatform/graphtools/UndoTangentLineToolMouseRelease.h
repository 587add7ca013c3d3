#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

class VNTangentLineTool;
class ZPlotArea;

// The end of a drag of a tangent line tool's handle as one undo step, built from the tool's press
// snapshot and its state at the release. The runs are kept as data tokens and found again on the
// plot area at every undo and redo: a command whose tool or run has gone does nothing and becomes
// obsolete. The command refers to the tool and never owns it. Main thread only.
class UndoTangentLineToolMouseRelease : public QUndoCommand
{
public:
    explicit UndoTangentLineToolMouseRelease(VNTangentLineTool* tool);

    void redo() override;
    void undo() override;

private:
    QPointer<VNTangentLineTool> mTool;
    QPointer<ZPlotArea> mPlotArea;
    int mAnswerRow = 0;
    QPointF mPressAnchorValue;
    bool mFirstRun = true;
    ZDataToken mAnswerToken;
    ZDataToken mPressToken;
    QPointF mReleasePoint;
    double mPressSlope = 0;
    bool mAssociatedAtRelease = false;
    bool mAssociatedAtPress = false;
    QColor mReleaseColour;
    QColor mPreviousColour;
};
