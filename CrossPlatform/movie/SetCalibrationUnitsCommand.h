#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

class IOverlayCalibrationTool;

// Changes the length unit of the calibration; undo gives it back its old unit.
class SetCalibrationUnitsCommand : public VAUndoCommand
{
public:
    SetCalibrationUnitsCommand(IVideoOverlay* overlay, const QString& text, IOverlayCalibrationTool* tool,
        int oldUnits, int newUnits);

    void redo() override;
    void undo() override;

private:
    IOverlayCalibrationTool* mTool;
    int mOldUnits;
    int mNewUnits;
};
