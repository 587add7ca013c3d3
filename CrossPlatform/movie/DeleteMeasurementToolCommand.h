#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

class IOverlayMeasurementTool;

// Deletes a measurement tool: redo parks it, undo puts it back at its place. A tool still parked when
// the command goes is removed for good.
class DeleteMeasurementToolCommand : public VAUndoCommand
{
public:
    DeleteMeasurementToolCommand(IVideoOverlay* overlay, const QString& text, IOverlayMeasurementTool* tool);
    ~DeleteMeasurementToolCommand() override;

    void redo() override;
    void undo() override;

private:
    IOverlayMeasurementTool* mTool;
    bool mParked = false;
};
