/*
 * Hands the display the new token on redo and the old one on undo; ApplySnapshotToken does the
 * work, so the two tokens are all the state needed.
 */
#include "CrossPlatform/movie/SnapshotMeasurementCommand.h"

#include "CrossPlatform/movie/VNImageAnalysis.h"

SnapshotMeasurementCommand::SnapshotMeasurementCommand(
    OrvikVideo::VNImageAnalysis* display, const ZDataToken& oldToken, const ZDataToken& newToken)
    : mDisplay(display)
    , mOldToken(oldToken)
    , mNewToken(newToken)
{
}

void SnapshotMeasurementCommand::redo()
{
    if (mDisplay)
        mDisplay->ApplySnapshotToken(mNewToken);
}

void SnapshotMeasurementCommand::undo()
{
    if (mDisplay)
        mDisplay->ApplySnapshotToken(mOldToken);
}
