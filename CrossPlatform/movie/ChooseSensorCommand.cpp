/*
 * Binds a display to a camera through its sensor as an undoable step. The first redo opens the
 * camera and remembers the recorder, sensor, data source and devices the display ended up with;
 * later redos hand these to SetRecorder. Undo restores the memento taken in the constructor.
 */
#include "CrossPlatform/movie/ChooseSensorCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"
#include "video/services/player/IVideoPlayer.h"

#include <QDebug>

ChooseSensorCommand::ChooseSensorCommand(VNVideoPlayer* display, const QUuid& cameraID, const QString& text)
    : mDisplay(display)
    , mMemento(display ? display->CreateMemento() : nullptr)
    , mCameraID(cameraID)
{
    setText(text);
}

ChooseSensorCommand::~ChooseSensorCommand()
{
    // The pointer is guarded, so a recorder that has already been destroyed is not released.
    if (mRecorder && VNVideoPlayer::Services())
        VNVideoPlayer::Services()->ReleaseVideoRecorder(mRecorder);
}

void ChooseSensorCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    // Checked on each redo, so a display whose player has gone meanwhile gets a new one.
    if (!display->GetPlayer())
        display->CreatePlayer(display->GetPage(display->mPlayerPageIndex));
    if (mFirstRedo) {
        // Cleared before the camera opens: if no recorder results, later redos do not try again
        // and only refresh the display.
        mFirstRedo = false;
        display->OpenCamera(mCameraID, mMicrophoneID, OrvikVideo::DefaultDeviceUID, true);
        if (OrvikVideo::IVideoRecorder* recorder = display->GetRecorder()) {
            if (VNVideoPlayer::Services()) {
                VNVideoPlayer::Services()->RetainVideoRecorder(recorder);
                mRecorder = recorder;
            }
            mSensor = display->GetRecorderSensor();
            mDataSource = display->GetVideoDataSource();
            mMicrophoneID = recorder->GetMicrophoneID();
            mCompressorID = recorder->GetVCompressionID();
        } else {
            qWarning() << "ChooseSensorCommand: no recorder for the camera" << mCameraID;
        }
    } else if (mRecorder) {
        display->SetRecorder(mRecorder, mCameraID, mMicrophoneID, mCompressorID, mSensor, mDataSource);
    }
    display->UpdateDisplayMode();
    display->UpdateCurrentPage();
    // The sensor's runs are not this display's yet: it shows the camera's live picture, as a display
    // that takes a sensor without runs does, not an empty player.
    OrvikVideo::IVideoRecorder* recorder = display->GetRecorder();
    OrvikVideo::IVideoPlayer* player = display->GetPlayer();
    // A player that already has a playback source keeps its picture, and so does a display showing
    // another page; a disconnected camera has nothing live to show.
    if (recorder && recorder->GetWantPreview() && display->CurrentPageIndex() == display->mPlayerPageIndex
        && (!player || player->GetPlaybackSource().isEmpty()) && !display->RecorderCameraDisconnected())
        display->ShowRecorderPreview();
    display->RequestRebuild(QStringLiteral("void __cdecl ChooseSensorCommand::redo(void)"));
}

void ChooseSensorCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    // When the memento holds a recorder state, the recorder is left to RestoreMemento; otherwise
    // it is dropped here, before the rest is restored.
    if (!mMemento || !mMemento->mRecorderState)
        display->DropRecorder();
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    display->RequestRebuild(QStringLiteral("void __cdecl ChooseSensorCommand::undo(void)"));
}
