/*
 * Applies a sync offset on redo, and on undo restores the display's memento and the old offset.
 * Until Update has reported an offset, redo computes one and enters sync mode; afterwards it
 * applies the last one reported and leaves the mode alone.
 */
#include "CrossPlatform/movie/SyncVideoCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int SyncVideoText = 10328;
} // namespace

SyncVideoCommand::SyncVideoCommand(VNVideoPlayer* display, double oldOffset)
    : mDisplay(display)
    , mMemento(display ? display->CreateMemento() : nullptr)
    , mOldOffset(oldOffset)
{
    setText(ZResourceManager::GetString(SyncVideoText));
}

SyncVideoCommand::~SyncVideoCommand()
{
    // The display must never hand offsets to a command the stack has deleted.
    if (mDisplay && mDisplay->mPendingSyncCommand == this)
        mDisplay->mPendingSyncCommand = nullptr;
}

void SyncVideoCommand::Update(double offset)
{
    if (mApplying)
        return;
    mNewOffset = offset;
    mHasNewOffset = true;
}

void SyncVideoCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    mApplying = true;
    if (mHasNewOffset) {
        display->ApplySyncOffset(mNewOffset);
    } else {
        display->ApplySyncOffset(display->ComputeSyncOffset());
        display->EnterSyncMode();
    }
    mApplying = false;
    emit display->UpdateProperties(true);
}

void SyncVideoCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    mApplying = true;
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    // Comes after the memento, so that the offset given to the constructor is the one that stays.
    display->ApplySyncOffset(mOldOffset);
    display->ExitSyncMode();
    mApplying = false;
}
