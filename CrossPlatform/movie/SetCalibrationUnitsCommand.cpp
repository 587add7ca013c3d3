#include "CrossPlatform/movie/SetCalibrationUnitsCommand.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"

SetCalibrationUnitsCommand::SetCalibrationUnitsCommand(
    IVideoOverlay* overlay, const QString& text, IOverlayCalibrationTool* tool, int oldUnits, int newUnits)
    : VAUndoCommand(overlay, text)
    , mTool(tool)
    , mOldUnits(oldUnits)
    , mNewUnits(newUnits)
{
    Guard(mTool);
}

void SetCalibrationUnitsCommand::redo()
{
    if (mTool)
        mTool->SetUnits(mNewUnits);
}

void SetCalibrationUnitsCommand::undo()
{
    if (mTool)
        mTool->SetUnits(mOldUnits);
}
