/*
 * Hands the base class the recorder's camera at construction as the old device, a null id without
 * a recorder, and only logs a camera the recorder refuses.
 */
#include "CrossPlatform/movie/ChangeCameraCommand.h"

#include "video/services/IVideoRecorder.h"

#include <QDebug>

ChangeCameraCommand::ChangeCameraCommand(
    OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text)
    : RecorderDeviceCommand(
        recorder, recorder ? recorder->GetCameraID() : QUuid(), newID, text, "ChangeCameraCommand")
{
}

void ChangeCameraCommand::Apply(const QUuid& device)
{
    if (!mRecorder->SetCamera(device))
        qWarning() << "ChangeCameraCommand: the recorder refused the camera" << device;
}
