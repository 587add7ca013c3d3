/*
 * Common part of the device steps: redo and undo pick the new or old identity, ApplyIfThere checks
 * that the recorder still exists, and the derived class's Apply sets the device.
 */
#include "CrossPlatform/movie/RecorderDeviceCommand.h"

#include "CrossPlatform/movie/VNVideoPlayer.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>

RecorderDeviceCommand::RecorderDeviceCommand(OrvikVideo::IVideoRecorder* recorder, const QUuid& oldID,
    const QUuid& newID, const QString& text, const char* name)
    : mName(name)
    , mNewID(newID)
    , mOldID(oldID)
{
    setText(text);
    if (!recorder)
        return;
    // The recorder is stored only once it has been retained, so the destructor releases exactly
    // what was taken here. Without the services the step stays empty and just logs.
    if (OrvikVideo::ZVideoServices* services = VNVideoPlayer::Services()) {
        services->RetainVideoRecorder(recorder);
        mRecorder = recorder;
    }
}

RecorderDeviceCommand::~RecorderDeviceCommand()
{
    if (mRecorder && VNVideoPlayer::Services())
        VNVideoPlayer::Services()->ReleaseVideoRecorder(mRecorder);
}

void RecorderDeviceCommand::redo()
{
    ApplyIfThere(mNewID);
}

void RecorderDeviceCommand::undo()
{
    ApplyIfThere(mOldID);
}

void RecorderDeviceCommand::ApplyIfThere(const QUuid& device)
{
    if (!mRecorder) {
        qWarning().nospace() << mName << ": the recorder is gone";
        return;
    }
    Apply(device);
}
