/*
 * Opens a camera in a display as an undoable step. The constructor takes a memento of the display,
 * the first redo opens the camera and records the recorder and devices that result, and later
 * redos bind that recorder again. Undo unbinds it and restores the memento. The command's own use
 * of the recorder keeps it available for a redo after the display has let it go.
 */
#include "CrossPlatform/movie/ChooseCameraCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "CrossPlatform/movie/VideoPlayerMemento.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"

namespace {
// Only null is replaced: mCompressorID is still null at the first redo, so the camera opens with
// DefaultDeviceUID.
QUuid CameraDeviceOrDefault(const QUuid& device)
{
    return device.isNull() ? OrvikVideo::DefaultDeviceUID : device;
}
} // namespace

ChooseCameraCommand::ChooseCameraCommand(
    VNVideoPlayer* display, int displayMode, const QUuid& cameraID, const QString& text)
    : mDisplay(display)
    , mMemento(display ? display->CreateMemento() : nullptr)
    , mDisplayMode(displayMode)
    , mCameraID(cameraID)
    , mMicrophoneID(OrvikVideo::DefaultDeviceUID)
{
    setText(text);
}

ChooseCameraCommand::~ChooseCameraCommand()
{
    mMemento.reset();
    // Balances the retain of the first redo; mRecorder is set only where that was made.
    if (mRecorder && VNVideoPlayer::Services())
        VNVideoPlayer::Services()->ReleaseVideoRecorder(mRecorder);
}

void ChooseCameraCommand::redo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    if (mFirstRedo) {
        mFirstRedo = false;
        display->OpenCamera(
            mCameraID, CameraDeviceOrDefault(mMicrophoneID), CameraDeviceOrDefault(mCompressorID), false);
        if (OrvikVideo::IVideoRecorder* recorder = display->GetRecorder()) {
            if (VNVideoPlayer::Services()) {
                VNVideoPlayer::Services()->RetainVideoRecorder(recorder);
                mRecorder = recorder;
            }
            // The recorder may have settled on other devices than those asked for, so its own ids
            // serve later redos.
            mMicrophoneID = recorder->GetMicrophoneID();
            mCompressorID = recorder->GetVCompressionID();
        }
    } else if (mRecorder) {
        display->SetRecorder(mRecorder, mCameraID, CameraDeviceOrDefault(mMicrophoneID),
            CameraDeviceOrDefault(mCompressorID), nullptr, nullptr);
    }
    display->SetDisplayMode(mDisplayMode);
    display->UpdateCurrentPage();
    display->RequestRebuild(QStringLiteral("void __cdecl ChooseCameraCommand::redo(void)"));
}

void ChooseCameraCommand::undo()
{
    VNVideoPlayer* display = mDisplay;
    if (!display)
        return;
    if (display->GetDisplayMode() == VNVideoPlayer::DisplayModeImage)
        display->DeleteSnapshotViewer();
    // The camera comes off before the memento goes back, so this call cannot disturb what is
    // restored.
    display->SetRecorder(nullptr, QUuid(), QUuid(), QUuid(), nullptr, nullptr);
    if (mMemento)
        display->RestoreMemento(mMemento.get());
    display->RequestRebuild(QStringLiteral("void __cdecl ChooseCameraCommand::undo(void)"));
    display->SetDisplayMode(VNVideoPlayer::DisplayModeNone);
}
