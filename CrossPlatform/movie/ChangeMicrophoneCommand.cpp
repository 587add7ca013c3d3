#include "CrossPlatform/movie/ChangeMicrophoneCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

ChangeMicrophoneCommand::ChangeMicrophoneCommand(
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
    mOldID = recorder->GetMicrophoneID();
}

ChangeMicrophoneCommand::~ChangeMicrophoneCommand()
{
    if (mRecorder && VNVideoPlayer::Services())
        VNVideoPlayer::Services()->ReleaseVideoRecorder(mRecorder);
}

void ChangeMicrophoneCommand::redo()
{
    Apply(mNewID);
}

void ChangeMicrophoneCommand::undo()
{
    Apply(mOldID);
}

void ChangeMicrophoneCommand::Apply(const QUuid& device)
{
    if (!mRecorder) {
        qWarning() << "ChangeMicrophoneCommand: the recorder is gone";
        return;
    }
    if (!mRecorder->SetMicrophone(device))
        qWarning() << "ChangeMicrophoneCommand: the recorder refused the microphone" << device;
}
