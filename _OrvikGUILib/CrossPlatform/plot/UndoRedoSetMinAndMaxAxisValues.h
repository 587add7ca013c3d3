#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZLinearAxis;

// Sets the two ends the user typed; undo sets the ends the axis showed before. The creator sets the
// text. Once the axis is gone the command does nothing.
class UndoRedoSetMinAndMaxAxisValues : public QUndoCommand
{
public:
    UndoRedoSetMinAndMaxAxisValues(ZLinearAxis* axis, double newMinimum, double newMaximum);

    void redo() override;
    void undo() override;

private:
    QPointer<ZLinearAxis> mAxis;
    double mOldMinimum = 0.0;
    double mOldMaximum = 1.0;
    double mNewMinimum;
    double mNewMaximum;
};
