#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

#include <QList>
#include <QUuid>

class IOverlayTrackedObject;

// Deletes every point of the active tracked object; undo puts them back into the object they were
// taken from, whichever object is active by then.
class DeleteTrackedPoints : public VAUndoCommand
{
public:
    DeleteTrackedPoints(IVideoOverlay* overlay, const QString& text);

    void redo() override;
    void undo() override;

private:
    QList<QUuid> mRemoved;
    IOverlayTrackedObject* mObject = nullptr;
};
