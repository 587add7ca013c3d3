/*
 * Takes the recorder's microphone at construction as the device to go back to, null without a
 * recorder; Apply sets a given microphone and logs a refusal without retrying.
 */
#include "CrossPlatform/movie/ChangeMicrophoneCommand.h"

#include "video/services/IVideoRecorder.h"

#include <QDebug>

ChangeMicrophoneCommand::ChangeMicrophoneCommand(
    OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text)
    : RecorderDeviceCommand(
        recorder, recorder ? recorder->GetMicrophoneID() : QUuid(), newID, text, "ChangeMicrophoneCommand")
{
}

void ChangeMicrophoneCommand::Apply(const QUuid& device)
{
    if (!mRecorder->SetMicrophone(device))
        qWarning() << "ChangeMicrophoneCommand: the recorder refused the microphone" << device;
}
