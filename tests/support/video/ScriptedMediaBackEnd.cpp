/*
 * Adds a scripted device layer to the shared recorder rules. Connect journals the call, runs the
 * common part, then acquires each device that was given and derives the connection from how many
 * it got. State changes go through ChangeStateBase, which the base provides.
 */
#include "tests/support/video/ScriptedMediaBackEnd.h"

#include "video/services/IAVDeviceEnumerator.h"

using OrvikVideo::DeviceType::Audio;
using OrvikVideo::DeviceType::VCompression;
using OrvikVideo::DeviceType::Video;
namespace State = OrvikVideo::MediaRecorderState;

ScriptedMediaBackEnd::ScriptedMediaBackEnd(OrvikVideo::IAVDeviceEnumerator* enumerator, int backend)
    : ZMediaRecorder(enumerator)
{
    mBackend = backend;
}

ScriptedMediaBackEnd::~ScriptedMediaBackEnd() = default;

bool ScriptedMediaBackEnd::Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor)
{
    mCalls.append(QStringLiteral("Connect %1 %2").arg(camera.toString(), microphone.toString()));
    // The common part runs even when the test makes Connect fail, as it comes first in the
    // condition.
    if (!ZMediaRecorder::Connect(camera, microphone, vcompressor) || !mConnectSucceeds)
        return false;
    mDeviceCount = 0;
    if (!camera.isNull() && mEnumerator && mEnumerator->AcquireDevice(camera, Video)) {
        mCameraID = camera;
        ++mDeviceCount;
    }
    if (!microphone.isNull() && mEnumerator && mEnumerator->AcquireDevice(microphone, Audio)) {
        mMicrophoneID = microphone;
        ++mDeviceCount;
    }
    // The compressor is not counted: camera and microphone give 2, but a compressor alone gives 0
    // and no connection.
    if (!vcompressor.isNull() && mEnumerator && mEnumerator->AcquireDevice(vcompressor, VCompression))
        mVCompressionID = vcompressor;
    mConnected = mDeviceCount > 0;
    if (mConnected)
        ChangeStateBase(State::Stopped);
    return mConnected;
}

void ScriptedMediaBackEnd::Stop()
{
    mCalls.append(QStringLiteral("Stop"));
    // In other states the call is only journalled.
    if (mState == State::Preview || mState == State::Recording)
        ChangeStateBase(State::Stopped);
}

bool ScriptedMediaBackEnd::SetOutputFile(const QString& name)
{
    mCalls.append(QStringLiteral("SetOutputFile %1").arg(name));
    return mOutputResult;
}
