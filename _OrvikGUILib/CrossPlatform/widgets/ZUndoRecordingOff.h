#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

// Switches the undo stack's recording off while it lives, so that pushes run and are dropped: for
// changes that are no step of the user's, such as opening a display from a file. Main thread.
class ZUndoRecordingOff
{
public:
    ZUndoRecordingOff()
        : mStack(ZUndoStack::Instance())
    {
        if (mStack) {
            mWasOn = mStack->mRecordingEnabled;
            mStack->mRecordingEnabled = false;
        }
    }
    ~ZUndoRecordingOff()
    {
        if (mStack)
            mStack->mRecordingEnabled = mWasOn;
    }
    ZUndoRecordingOff(const ZUndoRecordingOff&) = delete;
    ZUndoRecordingOff& operator=(const ZUndoRecordingOff&) = delete;

private:
    ZUndoStack* mStack;
    bool mWasOn = false;
};
