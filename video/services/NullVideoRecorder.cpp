#include "video/services/NullVideoRecorder.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/MediaRecorderState.h"
#include "video/services/ZAVDeviceEnumerator.h"

#include <QDomElement>

namespace OrvikVideo {

namespace {
const QString IdAttribute = QStringLiteral("ID");
const QString CameraAttribute = QStringLiteral("VideoDeviceID");
const QString MicrophoneAttribute = QStringLiteral("AudioDeviceID");
const QString CompressorAttribute = QStringLiteral("VCompressionDeviceID");
const QString CaptureFileAttribute = QStringLiteral("CaptureFileName");
const QString AutoNumberCountAttribute = QStringLiteral("AutoNumberCount");
const QString AutoNumberAttribute = QStringLiteral("AutoNumberEnabled");
const QString FirstFrameAttribute = QStringLiteral("FirstFrameTime");
} // namespace

NullVideoRecorder::NullVideoRecorder(ZAVDeviceEnumerator* enumerator, QObject* parent)
    : IVideoRecorder(parent)
    , mEnumerator(enumerator)
    , mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
    setObjectName(QStringLiteral("NullVideoRecorder"));
}

NullVideoRecorder::~NullVideoRecorder()
{
    ReleaseDevices();
}

bool NullVideoRecorder::ChooseDevices(QUuid& camera, QUuid& microphone, QUuid& vcompressor)
{
    if (camera.isNull())
        return false;
    ReleaseDevices();
    if (mEnumerator) {
        if (vcompressor == DefaultDeviceUID)
            vcompressor = mEnumerator->GetDefaultDevice(DeviceType::VCompression);
        mEnumerator->AcquireDevice(camera, DeviceType::Video);
        mEnumerator->AcquireDevice(microphone, DeviceType::Audio);
        mEnumerator->AcquireDevice(vcompressor, DeviceType::VCompression);
    }
    mCameraID = camera;
    mMicrophoneID = microphone;
    mVCompressionID = vcompressor;
    mConnected = true;
    mState = MediaRecorderState::Stopped;
    return mEnumerator && mEnumerator->IsDeviceConnected(camera, DeviceType::Video);
}

void NullVideoRecorder::ReleaseDevices()
{
    if (mEnumerator) {
        mEnumerator->ReleaseDevice(mCameraID, DeviceType::Video);
        mEnumerator->ReleaseDevice(mMicrophoneID, DeviceType::Audio);
        mEnumerator->ReleaseDevice(mVCompressionID, DeviceType::VCompression);
    }
    mCameraID = mMicrophoneID = mVCompressionID = QUuid();
    mConnected = false;
    mState = MediaRecorderState::Disconnected;
}

bool NullVideoRecorder::DisconnectAndClear()
{
    ReleaseDevices();
    return true;
}

void NullVideoRecorder::Record()
{
    if (mState != MediaRecorderState::Disconnected && mState != MediaRecorderState::Recording)
        AdvanceAutoNumber();
}

void NullVideoRecorder::Preview()
{
    if (mState != MediaRecorderState::Disconnected && mState != MediaRecorderState::Preview)
        AdvanceAutoNumber();
}

void NullVideoRecorder::AdvanceAutoNumber()
{
    if (mAutoNumberEnabled)
        ++mAutoNumberCount;
}

QString NullVideoRecorder::GetNumberedFileName()
{
    if (!mAutoNumberEnabled)
        return mCaptureFileName;
    QString numbered = mCaptureFileName;
    const int dot = numbered.lastIndexOf(QLatin1Char('.'));
    numbered.insert(dot < 0 ? 0 : dot, QString::number(mAutoNumberCount));
    return numbered;
}

void NullVideoRecorder::Save(QDomElement& element)
{
    element.setAttribute(IdAttribute, mEUID.toString());
    element.setAttribute(CameraAttribute, mCameraID.toString());
    element.setAttribute(MicrophoneAttribute, mMicrophoneID.toString());
    element.setAttribute(CompressorAttribute, mVCompressionID.toString());
    element.setAttribute(CaptureFileAttribute, mCaptureFileName);
    XmlWriteIntAttribute(element, AutoNumberCountAttribute, mAutoNumberCount);
    XmlWriteBoolAttribute(element, AutoNumberAttribute, mAutoNumberEnabled);
    if (mFirstFrameTime.isValid())
        element.setAttribute(FirstFrameAttribute, QString::number(mFirstFrameTime.toSecsSinceEpoch()));
}

void NullVideoRecorder::Load(QDomElement& element)
{
    if (element.hasAttribute(CaptureFileAttribute))
        mCaptureFileName = element.attribute(CaptureFileAttribute);
    XmlReadIntAttribute(element, AutoNumberCountAttribute, mAutoNumberCount);
    XmlReadBoolAttribute(element, AutoNumberAttribute, mAutoNumberEnabled);
    bool ok = false;
    const qint64 seconds = element.attribute(FirstFrameAttribute).toLongLong(&ok);
    if (ok)
        mFirstFrameTime = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace OrvikVideo
