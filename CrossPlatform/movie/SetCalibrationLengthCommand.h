#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

class IOverlayCalibrationTool;

// Changes the real-world length of the calibration bar; undo gives it back its old length.
class SetCalibrationLengthCommand : public VAUndoCommand
{
public:
    SetCalibrationLengthCommand(IVideoOverlay* overlay, const QString& text, IOverlayCalibrationTool* tool,
        double oldLength, double newLength);

    void redo() override;
    void undo() override;

private:
    IOverlayCalibrationTool* mTool;
    double mOldLength;
    double mNewLength;
};
