#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

class IOverlayTrackedObject;

// Deletes a tracked object: redo parks it and keeps its number, undo puts it back at its place with
// its number and makes it the active one. An object still parked when the command goes is removed
// for good and its number freed.
class DeleteTrackedObjectCommand : public VAUndoCommand
{
public:
    DeleteTrackedObjectCommand(IVideoOverlay* overlay, const QString& text, IOverlayTrackedObject* object);
    ~DeleteTrackedObjectCommand() override;

    void redo() override;
    void undo() override;

private:
    IOverlayTrackedObject* mObject;
    int mNumber = 0;
    bool mParked = false;
};
