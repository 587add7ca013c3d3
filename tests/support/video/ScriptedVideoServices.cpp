/*
 * Gives a ZVideoServices a scripted enumerator and two callbacks that build a scripted recorder on
 * each call, copy the current settings into it and list it for the test to reach.
 */
#include "tests/support/video/ScriptedVideoServices.h"

ScriptedVideoServices::ScriptedVideoServices(const QStringList& cameras, const QStringList& microphones)
{
    auto devices = std::make_unique<ScriptedDeviceEnumerator>(cameras, microphones);
    // The raw pointer has to be taken first: the move below empties devices and passes ownership
    // on.
    mDevices = devices.get();
    mServices = std::make_unique<OrvikVideo::ZVideoServices>(
        std::move(devices),
        [this](OrvikVideo::ZAVDeviceEnumerator* enumerator, QObject* parent) -> OrvikVideo::IVideoRecorder* {
            auto* recorder = new ScriptedCameraRecorder(enumerator, parent);
            // Read on each call, so a changed setting reaches later recorders only.
            recorder->mAlwaysConnects = mCamerasAlwaysConnect;
            mCameras.append(recorder);
            return recorder;
        },
        [this](OrvikVideo::ZAVDeviceEnumerator*, QObject* parent) -> OrvikVideo::IAudioRecorder* {
            auto* recorder = new ScriptedAudioRecorder(parent);
            recorder->mFormat = mAudioFormat;
            recorder->mRates = mAudioRates;
            mMicrophones.append(recorder);
            return recorder;
        });
}

ScriptedCameraRecorder* ScriptedVideoServices::LastCamera() const
{
    // Also null when the newest camera is destroyed, even if an earlier one still lives.
    return mCameras.isEmpty() ? nullptr : mCameras.last().data();
}

ScriptedAudioRecorder* ScriptedVideoServices::LastMicrophone() const
{
    return mMicrophones.isEmpty() ? nullptr : mMicrophones.last().data();
}
