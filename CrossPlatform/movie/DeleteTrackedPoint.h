#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

#include <QList>
#include <QUuid>

class IOverlayTrackedObject;

// Deletes the active tracked object's point at a frame; undo puts it back into the object it was
// taken from, whichever object is active by then.
class DeleteTrackedPoint : public VAUndoCommand
{
public:
    DeleteTrackedPoint(IVideoOverlay* overlay, const QString& text, double time);

    void redo() override;
    void undo() override;

private:
    double mTime;
    QList<QUuid> mRemoved;
    IOverlayTrackedObject* mObject = nullptr;
};
