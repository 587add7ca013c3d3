#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

class IOverlayTrackedObject;

// Creates a tracked object under the next free number of the tracked objects' namespace; undo parks
// it and keeps its number for the redo, which brings the same object back. The object is removed for
// good, and its number freed, only when the command goes while the object is parked.
class CreateTrackedObjectCommand : public VAUndoCommand
{
public:
    CreateTrackedObjectCommand(IVideoOverlay* overlay, const QString& text);
    ~CreateTrackedObjectCommand() override;

    void redo() override;
    void undo() override;

    IOverlayTrackedObject* GetTrackedObject() const { return mObject; }

private:
    IOverlayTrackedObject* mObject = nullptr;
    int mNumber = 0;
    bool mParked = false;
};
