#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNHistogramAxis;

// A zoom of the histogram axis: relative, by a factor about a pivot pixel whose value stays put, or
// absolute, to a scale and a position. Never merges; does nothing once the axis is gone.
class UndoRedoHistogramAxisScaleTranslate : public QUndoCommand
{
public:
    UndoRedoHistogramAxisScaleTranslate(
        VNHistogramAxis* axis, double number, bool relative, double newPosition, double pivot);

    void redo() override;
    void undo() override;

private:
    QPointer<VNHistogramAxis> mAxis;
    double mOldScale = 1.0;
    double mOldPosition = 0.0;
    double mNumber;
    double mNewPosition;
    double mPivot;
    bool mRelative;
};
