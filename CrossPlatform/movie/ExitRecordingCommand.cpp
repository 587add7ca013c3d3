/*
 * Detaches the recorder from a display and can attach it again later. The constructor has to run
 * while the display still has its recorder, because it takes the use, the memento and the device
 * ids that undo depends on. Redo then only clears the binding, and both steps end by updating the
 * page and requesting a rebuild.
 */
#include "CrossPlatform/movie/ExitRecordingCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"

ExitRecordingCommand::ExitRecordingCommand(VNVideoPlayer* display, const QString& text)
    : mDisplay(display)
{
    setText(text);
    if (!display)
        return;
    OrvikVideo::IVideoRecorder* recorder = display->GetRecorder();
    // The recorder is remembered only when a use of it was requested, so the destructor gives back
    // none that was not.
    if (recorder && VNVideoPlayer::Services()) {
        VNVideoPlayer::Services()->RetainVideoRecorder(recorder);
        mRecorder = recorder;
    }
    mMemento.reset(display->CreateMemento());
    if (recorder) {
        mCameraID = recorder->GetCameraID();
        mMicrophoneID = recorder->GetMicrophoneID();
        mCompressorID = recorder->GetVCompressionID();
    }
}

ExitRecordingCommand::~ExitRecordingCommand()
{
    // The memento's own use goes with it; ours after.
    mMemento.reset();
    if (mRecorder && VNVideoPlayer::Services())
        VNVideoPlayer::Services()->ReleaseVideoRecorder(mRecorder);
}

void ExitRecordingCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    display->UpdateCurrentPage();
    display->RequestRebuild(QStringLiteral("void __cdecl ExitRecordingCommand::redo(void)"));
}

void ExitRecordingCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    display->SetRecorder(mRecorder, mCameraID, mMicrophoneID, mCompressorID, nullptr, nullptr);
    // The memento is restored after the recorder is bound, so that its state is applied to a
    // display that has its recorder again.
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    display->UpdateCurrentPage();
    display->RequestRebuild(QStringLiteral("void __cdecl ExitRecordingCommand::undo(void)"));
}
