/*
 * Plays a camera recorder without hardware. Choosing devices claims them from the enumerator and
 * settles the connected flag and the state, and releasing gives them back and clears both. Record,
 * Preview and Stop only journal their names and set the state. RaiseConnection stands apart: it
 * changes the flag and raises an event, but leaves the device ids and the state as they were.
 */
#include "tests/support/video/ScriptedCameraRecorder.h"

#include "tests/support/video/ScriptedVideoExposure.h"

#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVRecorderConnectionEventArgs.h"

#include <QDomElement>

ScriptedCameraRecorder::ScriptedCameraRecorder(OrvikVideo::ZAVDeviceEnumerator* enumerator, QObject* parent)
    : NullVideoRecorder(enumerator, parent)
    , mDevices(enumerator)
{
    auto* exposure = new ScriptedVideoExposure();
    for (int group = 0; group < OrvikVideo::ExposureParameters::GroupCount; ++group)
        exposure->SetRange(OrvikVideo::ExposureParameters::Group(group), 0, 255, 1, 128, true);
    SetExposureControls(exposure);
}

ScriptedVideoExposure* ScriptedCameraRecorder::Exposure() const
{
    // The cast is unchecked: it relies on mExposure holding nothing or a ScriptedVideoExposure,
    // which is what the constructor and RemoveExposureControls hand over.
    return static_cast<ScriptedVideoExposure*>(mExposure.get());
}

void ScriptedCameraRecorder::RemoveExposureControls()
{
    SetExposureControls(nullptr);
}

ScriptedCameraRecorder::~ScriptedCameraRecorder()
{
    // The base destructor can no longer reach this class's override, so the release happens here.
    // The enumerator is a raw pointer and must still exist if a camera is held.
    ReleaseDevices();
}

bool ScriptedCameraRecorder::ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor)
{
    ++mChooseCount;
    if (mDevices) {
        // The default id is turned into a null one through the reference, so the caller sees the
        // change too.
        if (vcompressor == OrvikVideo::DefaultDeviceUID)
            vcompressor = QUuid();
        mDevices->AcquireDevice(camera, OrvikVideo::DeviceType::Video);
        mDevices->AcquireDevice(microphone, OrvikVideo::DeviceType::Audio);
    }
    mCameraID = camera;
    mMicrophoneID = microphone;
    mVCompressionID = vcompressor;
    // While mAlwaysConnects is true the enumerator is not asked; otherwise a missing enumerator
    // gives Disconnected.
    mConnected
        = mAlwaysConnects || (mDevices && mDevices->IsDeviceConnected(camera, OrvikVideo::DeviceType::Video));
    mState
        = mConnected ? OrvikVideo::MediaRecorderState::Stopped : OrvikVideo::MediaRecorderState::Disconnected;
    return mConnected;
}

void ScriptedCameraRecorder::ReleaseDevices()
{
    // A null camera id means nothing is held, so a second release leaves the count and the
    // enumerator alone.
    if (mDevices && !mCameraID.isNull()) {
        ++mReleaseCount;
        mDevices->ReleaseDevice(mCameraID, OrvikVideo::DeviceType::Video);
        mDevices->ReleaseDevice(mMicrophoneID, OrvikVideo::DeviceType::Audio);
    }
    mCameraID = mMicrophoneID = mVCompressionID = QUuid();
    mConnected = false;
    mState = OrvikVideo::MediaRecorderState::Disconnected;
}

bool ScriptedCameraRecorder::DisconnectAndClear()
{
    mCalls.append(QStringLiteral("DisconnectAndClear"));
    ReleaseDevices();
    return true;
}

void ScriptedCameraRecorder::Record()
{
    mCalls.append(QStringLiteral("Record"));
    mState = OrvikVideo::MediaRecorderState::Recording;
}

void ScriptedCameraRecorder::Preview()
{
    mCalls.append(QStringLiteral("Preview"));
    mState = OrvikVideo::MediaRecorderState::Preview;
}

void ScriptedCameraRecorder::Stop()
{
    mCalls.append(QStringLiteral("Stop"));
    // A stop while disconnected is journalled, but the state stays.
    if (mConnected)
        mState = OrvikVideo::MediaRecorderState::Stopped;
}

void ScriptedCameraRecorder::Save(QDomElement& element)
{
    element.setAttribute(QStringLiteral("CaptureFileName"), mCaptureFileName);
}

void ScriptedCameraRecorder::Load(QDomElement& element)
{
    // A missing attribute reads as an empty string, which then replaces the name.
    mCaptureFileName = element.attribute(QStringLiteral("CaptureFileName"));
}

void ScriptedCameraRecorder::RaiseConnection(bool connected)
{
    // Set before the event, so a handler that asks IsConnected gets the new answer.
    mConnected = connected;
    OrvikVideo::ZAVRecorderConnectionEventArgs arguments(mEUID, connected);
    if (connected)
        DeviceConnected.Raise(*this, arguments);
    else
        DeviceDisconnected.Raise(*this, arguments);
}
