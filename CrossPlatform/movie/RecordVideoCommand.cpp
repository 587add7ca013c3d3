/*
 * Stores the display's playback file and memento at construction, which therefore has to happen
 * while the display still has the state undo is to bring back. Undo takes one of two paths,
 * depending on whether the recorder is recording again, and then refreshes the page and properties
 * on both.
 */
#include "CrossPlatform/movie/RecordVideoCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/player/IVideoPlayer.h"

RecordVideoCommand::RecordVideoCommand(
    VNVideoPlayer* display, const QString& newFileName, const QString& text)
    : mDisplay(display)
    , mNewFileName(newFileName)
{
    setText(text);
    if (!display)
        return;
    mOldFileName = display->PlaybackFileName();
    mMemento.reset(display->CreateMemento());
}

RecordVideoCommand::~RecordVideoCommand() = default;

void RecordVideoCommand::redo()
{
    // QUndoStack::push calls redo at once, so the first call is only counted; reopening the file
    // starts with the redo that follows an undo.
    if (mFirstRedo) {
        mFirstRedo = false;
        return;
    }
    if (mDisplay)
        mDisplay->SlotPlaybackFileChanged(mNewFileName);
}

void RecordVideoCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    OrvikVideo::IVideoRecorder* recorder = display->GetRecorder();
    // While a take is running, undo stops it and leaves the memento alone; the earlier movie, if
    // there was one, is opened again.
    if (recorder && recorder->GetState() == OrvikVideo::MediaRecorderState::Recording) {
        recorder->Stop();
        if (!mOldFileName.isEmpty()) {
            if (display->GetPlayer())
                display->GetPlayer()->clear();
            display->SlotPlaybackFileChanged(mOldFileName);
        }
    } else {
        if (mMemento)
            display->RestoreMemento(mMemento.get());
        // With no earlier file the player is emptied. Otherwise the file is opened only if
        // restoring the memento has not already made it the playback source.
        OrvikVideo::IVideoPlayer* player = display->GetPlayer();
        if (mOldFileName.isEmpty() && player)
            player->clear();
        else if (player && player->GetPlaybackSource() != mOldFileName)
            display->SlotPlaybackFileChanged(mOldFileName);
    }
    display->UpdateCurrentPage();
    if (!mOldFileName.isEmpty())
        emit display->UpdateProperties(true);
    else
        display->RequestRebuild(QStringLiteral("void __cdecl RecordVideoCommand::undo(void)"));
}
