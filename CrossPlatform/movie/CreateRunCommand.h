#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNVideoPlayer;

// A new run for a movie that has none. The caller makes the run and hands its number over, so it
// never reads the command after the push (the push deletes it while recording is off). Undo removes
// the run restorably; the command dropped while undone deletes it for good. Main thread only.
class CreateRunCommand : public QUndoCommand
{
public:
    static constexpr int Id = 43;

    CreateRunCommand(VNVideoPlayer* display, int runNumber);
    ~CreateRunCommand() override;

    // Asks the experiment controller for a new run; 0 when it made none.
    static int MakeRun();

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

    int RunNumber() const { return mRunNumber; }

private:
    QPointer<VNVideoPlayer> mDisplay;
    int mRunNumber = 0;
    ZNumberedObjectID mRunID;
    QUuid mRunUUID;
    bool mUndone = false;
    bool mFirstRedo = true;
};
