/*
 * Takes a measurement tool off its overlay on redo and hands it back on undo, while a parked flag
 * records which of the two ran last. The destructor reads that flag to decide whether the tool
 * still has to be removed for good.
 */
#include "CrossPlatform/movie/DeleteMeasurementToolCommand.h"

#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

DeleteMeasurementToolCommand::DeleteMeasurementToolCommand(
    IVideoOverlay* overlay, const QString& text, IOverlayMeasurementTool* tool)
    : VAUndoCommand(overlay, text)
    , mTool(tool)
{
    Guard(mTool);
}

DeleteMeasurementToolCommand::~DeleteMeasurementToolCommand()
{
    // After an undo, or when redo never ran, the tool is still the overlay's own and must be left
    // alone.
    if (!mTool || !mParked)
        return;
    if (VNVideoAnalysisApplicationServices::Exists())
        VNVideoAnalysisApplicationServices::Instance()->ReleaseToolPropertyAdapter(mTool);
    if (mOverlay) {
        // The member is emptied first, so that the command no longer points at the tool while the
        // overlay removes it.
        IOverlayMeasurementTool* tool = mTool;
        mTool = nullptr;
        mOverlay->RemoveTool(tool, false);
    }
}

void DeleteMeasurementToolCommand::redo()
{
    if (!mOverlay || !mTool)
        return;
    mOverlay->RemoveTool(mTool, true);
    mParked = true;
    Refresh();
}

void DeleteMeasurementToolCommand::undo()
{
    if (!mOverlay || !mTool)
        return;
    mOverlay->RestoreTool(mTool);
    mParked = false;
    Refresh();
}
