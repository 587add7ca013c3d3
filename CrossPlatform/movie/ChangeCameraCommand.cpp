#include "CrossPlatform/movie/ChangeCameraCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

ChangeCameraCommand::ChangeCameraCommand(
    OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text)
    : mNewID(newID)
{
    setText(text);
    if (!recorder)
        return;
    if (OrvikVideo::ZVideoServices* services = VNVideoPlayer::Services()) {
        services->RetainVideoRecorder(recorder);
        mRecorder = recorder;
    }
    mOldID = recorder->GetCameraID();
}

ChangeCameraCommand::~ChangeCameraCommand()
{
    if (mRecorder && VNVideoPlayer::Services())
        VNVideoPlayer::Services()->ReleaseVideoRecorder(mRecorder);
}

void ChangeCameraCommand::redo()
{
    Apply(mNewID);
}

void ChangeCameraCommand::undo()
{
    Apply(mOldID);
}

void ChangeCameraCommand::Apply(const QUuid& device)
{
    if (!mRecorder) {
        qWarning() << "ChangeCameraCommand: the recorder is gone";
        return;
    }
    if (!mRecorder->SetCamera(device))
        qWarning() << "ChangeCameraCommand: the recorder refused the camera" << device;
}
