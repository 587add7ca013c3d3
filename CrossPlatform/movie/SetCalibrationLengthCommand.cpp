#include "CrossPlatform/movie/SetCalibrationLengthCommand.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayCalibrationTool.h"

SetCalibrationLengthCommand::SetCalibrationLengthCommand(IVideoOverlay* overlay, const QString& text,
    IOverlayCalibrationTool* tool, double oldLength, double newLength)
    : VAUndoCommand(overlay, text)
    , mTool(tool)
    , mOldLength(oldLength)
    , mNewLength(newLength)
{
    Guard(mTool);
}

void SetCalibrationLengthCommand::redo()
{
    if (mTool)
        mTool->SetLength(mNewLength);
}

void SetCalibrationLengthCommand::undo()
{
    if (mTool)
        mTool->SetLength(mOldLength);
}
