#pragma once
#include "tests/support/video/ScriptedAudioRecorder.h"
#include "tests/support/video/ScriptedCameraRecorder.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "video/services/ZVideoServices.h"

#include <QPointer>
#include <QVector>

#include <memory>

// Video services over a scripted enumerator and scripted recorders. The recorders it made stay
// reachable (guarded) while they live; a new sound recorder takes the format and rates set here.
class ScriptedVideoServices
{
public:
    explicit ScriptedVideoServices(const QStringList& cameras = { QStringLiteral("Camera") },
        const QStringList& microphones = { QStringLiteral("Microphone") });

    OrvikVideo::ZVideoServices& Services() { return *mServices; }
    ScriptedDeviceEnumerator& Devices() { return *mDevices; }
    // The last camera or sound recorder made; null when none lives.
    ScriptedCameraRecorder* LastCamera() const;
    ScriptedAudioRecorder* LastMicrophone() const;

    QAudioFormat mAudioFormat = ScriptedAudioRecorder::DefaultFormat();
    QList<int> mAudioRates { 8000, 11025, 22050, 44100 };
    // Camera recorders connect whatever the enumerator lists.
    bool mCamerasAlwaysConnect = true;
    QVector<QPointer<ScriptedCameraRecorder>> mCameras;
    QVector<QPointer<ScriptedAudioRecorder>> mMicrophones;

private:
    ScriptedDeviceEnumerator* mDevices;
    std::unique_ptr<OrvikVideo::ZVideoServices> mServices;
};
