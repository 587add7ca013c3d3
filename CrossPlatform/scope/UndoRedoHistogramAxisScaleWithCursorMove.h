#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNHistogramAxis;

// A drag zoom of the histogram axis, made at the press and pushed at the release: the first redo finds
// the axis already where the drag left it. Never merges; does nothing once the axis is gone.
class UndoRedoHistogramAxisScaleWithCursorMove : public QUndoCommand
{
public:
    UndoRedoHistogramAxisScaleWithCursorMove(VNHistogramAxis* axis, bool drag);

    void SetNewState(double scale, double position);
    void redo() override;
    void undo() override;

private:
    QPointer<VNHistogramAxis> mAxis;
    double mOldScale = 1.0;
    double mOldPosition = 0.0;
    double mNewScale = 1.0;
    double mNewPosition = 0.0;
    bool mApplied = false;
};
