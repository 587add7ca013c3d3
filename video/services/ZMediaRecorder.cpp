/*
 * Runs the state, device and capture-file logic that derived recorders extend through virtual
 * methods. A device change goes from a setter to ChangeDevice, which stops, disconnects and calls
 * Connect with the new set of ids. Record and Preview share a preparation that recovers from
 * Error, sets the mode and may open the next numbered file. These paths share mState and
 * mPreviousState, from which ChangeStateBase derives the keep-awake level and the closing of the
 * output. Disconnecting clears ids and counts, so methods that need them afterwards copy them
 * first.
 */
#include "video/services/ZMediaRecorder.h"

#include "framework/avdevices/AVDefaults.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "framework/core/platform/ZKeepAwake.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/MRecorderMemento.h"
#include "video/services/VideoHelpers.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace OrvikVideo {

namespace {

// Bounds only the camera part of a default file name; the id, suffix and extension come on top.
constexpr int MaxNameComponentLength = 64;

bool IsActiveState(int state)
{
    return state == MediaRecorderState::Preview || state == MediaRecorderState::Recording;
}

// The list entry that stands for no device of this kind; GetCameraName must not take it for a real
// name.
QString NoDeviceText(int kind)
{
    return AVDefaults::Instance()->mLeadingEntryNames[kind];
}

} // namespace

// Each recorder draws its own id, which keeps the default capture names of two recorders with the
// same camera apart.
ZMediaRecorder::ZMediaRecorder(IAVDeviceEnumerator* enumerator)
    : mEnumerator(enumerator)
    , mEUID(ZExperimentUIDManager::Instance().CreateUID())
{
}

ZMediaRecorder::~ZMediaRecorder()
{
    SetKeepAwake(0);
    if (!mEnumerator)
        return;
    // The ids go straight to the enumerator rather than through Disconnect, which leaves
    // mACompressionID out.
    mEnumerator->ReleaseDevice(mCameraID, DeviceType::Video);
    mEnumerator->ReleaseDevice(mMicrophoneID, DeviceType::Audio);
    mEnumerator->ReleaseDevice(mACompressionID, DeviceType::ACompression);
    mEnumerator->ReleaseDevice(mVCompressionID, DeviceType::VCompression);
}

bool ZMediaRecorder::SetCamera(const QUuid& camera)
{
    return ChangeDevice(camera, DeviceType::Video);
}

bool ZMediaRecorder::SetMicrophone(const QUuid& microphone)
{
    return ChangeDevice(microphone, DeviceType::Audio);
}

bool ZMediaRecorder::SetACompression(const QUuid& compressor)
{
    return ChangeDevice(compressor, DeviceType::ACompression);
}

bool ZMediaRecorder::SetVCompression(const QUuid& compressor)
{
    return ChangeDevice(compressor, DeviceType::VCompression);
}

// Choosing the current device succeeds without any action, even during a recording. Other changes
// are refused while Recording, without an enumerator or when the device is unavailable, and a
// refusal leaves the present connection untouched.
bool ZMediaRecorder::ChangeDevice(const QUuid& device, int kind)
{
    const QUuid current = kind == DeviceType::Video ? mCameraID
        : kind == DeviceType::Audio                 ? mMicrophoneID
        : kind == DeviceType::VCompression          ? mVCompressionID
                                                    : mACompressionID;
    if (device == current)
        return true;
    if (mState == MediaRecorderState::Recording || !mEnumerator)
        return false;
    // DisconnectAndClear empties the fields, so the ids that stay are copied before it runs.
    QUuid camera = mCameraID;
    QUuid microphone = mMicrophoneID;
    QUuid vcompressor = mVCompressionID;
    if (kind == DeviceType::Video) {
        // A camera with a paired microphone brings it along in place of the current one; without a
        // pair the current microphone stays.
        const QUuid paired = mEnumerator->GetPairedDevice(device, DeviceType::Video);
        if (!paired.isNull())
            microphone = paired;
    }
    if (!mEnumerator->IsDeviceAvailable(device, kind))
        return false;
    // Stop comes before the disconnect, which sets mState to Disconnected and so would hide that
    // the recorder was active.
    if (!mKeepActive && IsActiveState(mState))
        Stop();
    DisconnectAndClear();
    if (kind == DeviceType::Video)
        camera = device;
    else if (kind == DeviceType::Audio)
        microphone = device;
    else if (kind == DeviceType::VCompression)
        vcompressor = device;
    return Connect(camera, microphone, vcompressor);
}

// The result is never empty, because it becomes the prefix of the default capture file name.
QString ZMediaRecorder::GetCameraName() const
{
    if (mEnumerator) {
        const QString camera = mEnumerator->GetDeviceName(mCameraID, DeviceType::Video);
        if (!camera.isEmpty() && camera != NoDeviceText(DeviceType::Video))
            return camera;
        const QString microphone = mEnumerator->GetDeviceName(mMicrophoneID, DeviceType::Audio);
        if (!microphone.isEmpty() && microphone != NoDeviceText(DeviceType::Audio))
            return microphone;
    }
    return QStringLiteral("video");
}

QString ZMediaRecorder::GetMicrophoneName() const
{
    return mEnumerator ? mEnumerator->GetDeviceName(mMicrophoneID, DeviceType::Audio) : QString();
}

QString ZMediaRecorder::GetACompressionName() const
{
    return mEnumerator ? mEnumerator->GetDeviceName(mACompressionID, DeviceType::ACompression) : QString();
}

QString ZMediaRecorder::GetVCompressionName() const
{
    return mEnumerator ? mEnumerator->GetDeviceName(mVCompressionID, DeviceType::VCompression) : QString();
}

// Needs a camera or a microphone; a compressor alone is not enough. This part stores no ids and
// leaves mConnected as it is.
bool ZMediaRecorder::Connect(const QUuid& camera, const QUuid& microphone, const QUuid&)
{
    if (camera.isNull() && microphone.isNull())
        return false;
    if (!mKeepActive && IsActiveState(mState))
        Stop();
    mLostDeviceCount = 0;
    return true;
}

bool ZMediaRecorder::Disconnect()
{
    if (mEnumerator) {
        mEnumerator->ReleaseDevice(mCameraID, DeviceType::Video);
        mEnumerator->ReleaseDevice(mMicrophoneID, DeviceType::Audio);
        mEnumerator->ReleaseDevice(mVCompressionID, DeviceType::VCompression);
    }
    // Set directly instead of through StoreState, so a second Disconnect makes the previous state
    // Disconnected too.
    mPreviousState = mState;
    mState = MediaRecorderState::Disconnected;
    mConnected = false;
    mDeviceCount = 0;
    mLostDeviceCount = 0;
    return true;
}

// The ids are cleared only after Disconnect has used them to release the devices.
bool ZMediaRecorder::DisconnectAndClear()
{
    Disconnect();
    mCameraID = QUuid();
    mMicrophoneID = QUuid();
    mVCompressionID = QUuid();
    return true;
}

// Gives the devices back but remembers which they were, so that Reconnect can ask for them again.
// False means there was no device to lose, and the ids then stay cleared.
bool ZMediaRecorder::EnterLostState()
{
    const QUuid camera = mCameraID;
    const QUuid microphone = mMicrophoneID;
    const QUuid vcompressor = mVCompressionID;
    // A recorder already in Error holds no device but still waits for its lost ones.
    const int devices
        = mState == MediaRecorderState::Error ? qMax(mDeviceCount, mLostDeviceCount) : mDeviceCount;
    // Disconnecting sets both counts to 0, so the lost count is written afterwards. With two
    // devices held it becomes 2; a repeated call in Error finds mDeviceCount 0 and
    // mLostDeviceCount 2 and keeps 2.
    DisconnectAndClear();
    mLostDeviceCount = devices;
    if (devices < 1)
        return false;
    mCameraID = camera;
    mMicrophoneID = microphone;
    mVCompressionID = vcompressor;
    StoreState(MediaRecorderState::Error);
    SetKeepAwake(0);
    return true;
}

bool ZMediaRecorder::Reconnect()
{
    // Copies are needed because Connect takes references, and the fields are cleared before the
    // call.
    const QUuid camera = mCameraID;
    const QUuid microphone = mMicrophoneID;
    const QUuid vcompressor = mVCompressionID;
    if (mConnected) {
        DisconnectAndClear();
    } else {
        // Without a connection there is nothing to release, so only the ids are cleared and the
        // state stays as it is, for instance Error.
        mCameraID = QUuid();
        mMicrophoneID = QUuid();
        mVCompressionID = QUuid();
    }
    if (!Connect(camera, microphone, vcompressor))
        return false;
    ChangeStateBase(MediaRecorderState::Stopped);
    return true;
}

// Asks the enumerator for the live status instead of reading mConnected. One connected camera or
// microphone is enough.
bool ZMediaRecorder::IsConnected() const
{
    if (!mEnumerator)
        return false;
    return mEnumerator->GetDeviceStatus(mCameraID, DeviceType::Video) == DeviceStatus::Connected
        || mEnumerator->GetDeviceStatus(mMicrophoneID, DeviceType::Audio) == DeviceStatus::Connected;
}

// Repeating the current state keeps mPreviousState, so it still names the last different state.
void ZMediaRecorder::StoreState(MediaRecorderState::Enum state)
{
    if (state == mState)
        return;
    mPreviousState = mState;
    mState = state;
}

void ZMediaRecorder::ChangeStateBase(MediaRecorderState::Enum state)
{
    StoreState(state);
    if (state == MediaRecorderState::Disconnected || state == MediaRecorderState::Stopped) {
        SetKeepAwake(0);
        // Reads the state just left, so StoreState has to run first: Recording to Stopped passes
        // an empty name to SetOutputFile, while Error to Stopped does not.
        if (IsActiveState(mPreviousState))
            SetOutputFile(QString());
    } else if (IsActiveState(state)) {
        SetKeepAwake(2);
    } else {
        SetKeepAwake(0);
    }
}

// EnterLostState preserves the ids for Reconnect. If no device was lost, the ids are null,
// Reconnect fails, and the last line still ends in Stopped.
void ZMediaRecorder::RecoverFromError()
{
    if (mState != MediaRecorderState::Error)
        return;
    EnterLostState();
    Reconnect();
    ChangeStateBase(MediaRecorderState::Stopped);
}

// Recovery comes first because it can change mState, which the file decision below reads.
void ZMediaRecorder::CommonRecordSteps(int mode)
{
    RecoverFromError();
    if (mMode != mode)
        SetMode(mode);
    // Codes above 1 prepare the file here, UnsetBackend included; 0 and 1 do not. A running
    // preview keeps its present file and number.
    if (mBackend > MediaFoundationBackend && mState != MediaRecorderState::Preview)
        PrepareNextFile();
}

void ZMediaRecorder::Record()
{
    CommonRecordSteps(MediaRecorderMode::Capture);
}

void ZMediaRecorder::Preview()
{
    // Stops before the common steps, so that they see the state Stop leaves behind rather than a
    // running recording.
    if (mState == MediaRecorderState::Recording && !mKeepActive)
        Stop();
    CommonRecordSteps(MediaRecorderMode::Preview);
}

void ZMediaRecorder::SetMode(int mode)
{
    mMode = mode;
}

void ZMediaRecorder::SetAutoNumberEnabled(bool enabled)
{
    mAutoNumberEnabled = enabled;
}

void ZMediaRecorder::SetAutoNumberCount(int count)
{
    mAutoNumberCount = count;
}

void ZMediaRecorder::SetVolume(int volume)
{
    mVolume = volume;
}

void ZMediaRecorder::SetMuted(bool muted)
{
    mMuted = muted;
}

QString ZMediaRecorder::GetFileExtension() const
{
    return AVDefaults::Instance()->GetCaptureFileExtension(mFileKind);
}

// Characters outside the permitted set are dropped, not replaced, so different names can give the
// same result: "Cam (2)" and "Cam2" both become "Cam2". The limit counts kept characters only.
QString ZMediaRecorder::SafeNameComponent(const QString& name)
{
    QString safe;
    for (const QChar c : name) {
        if (safe.size() >= MaxNameComponentLength)
            break;
        const ushort code = c.unicode();
        const bool ascii = code < 128;
        if ((ascii && c.isLetterOrNumber()) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            safe.append(c);
    }
    return safe.isEmpty() ? QStringLiteral("video") : safe;
}

// Depends on the current camera, microphone and file kind, so it must be called after they are
// set. The path is empty when confinement refuses it.
QString ZMediaRecorder::DefaultCaptureFileName() const
{
    const QString prefix = SafeNameComponent(GetCameraName().simplified().remove(QLatin1Char(' ')));
    const QString name = prefix + QStringLiteral("_UID_") + mEUID.toString() + QStringLiteral("Capture")
        + GetFileExtension();
    // The name is a single safe component, so confinement only guards the folder's links.
    const QString path = ZPathConfinement::Resolve(StagingVideosPath(), name);
    if (path.isEmpty())
        qWarning().noquote()
            << QStringLiteral("ZMediaRecorder: no capture file inside %1").arg(StagingVideosPath());
    return path;
}

// A refused name leaves the old file and its number in place. An accepted one restarts the
// numbering.
void ZMediaRecorder::SetCaptureFileName(const QString& name)
{
    // Setting the same full path again must not reset the number, or numbers already used would be
    // tried anew.
    if (name == mCaptureFileName)
        return;
    QString resolved;
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))) {
        resolved = ZPathConfinement::Resolve(StagingVideosPath(), name);
    } else {
        // Only files of the experiment are written; callers copy anything else in first.
        const QString staging = GetContentFolder(ContentRoot).absolutePath();
        // Cleaning resolves ".." steps before the comparison. With staging /exp, /exp/videos/a.avi
        // becomes videos/a.avi, while /other/a.avi becomes ../other/a.avi.
        const QString relative
            = QDir(staging).relativeFilePath(QDir::cleanPath(QFileInfo(name).absoluteFilePath()));
        resolved = ZPathConfinement::Resolve(staging, relative);
    }
    if (resolved.isEmpty()) {
        qWarning().noquote() << QStringLiteral(
            "ZMediaRecorder: capture file refused, it lies outside the experiment: %1")
                                    .arg(name);
        return;
    }
    // Only the file name is searched for a dot, since a folder such as run.1 may contain one. File
    // kind 0 adds no extension.
    if (!QFileInfo(resolved).fileName().contains(QLatin1Char('.')) && mFileKind != 0)
        resolved += GetFileExtension();
    mCaptureFileName = resolved;
    SetAutoNumberCount(0);
}

// Inserts the number before the last dot: videos/clip.avi with count 3 gives videos/clip3.avi.
// Without an extension it goes in front, so videos/clip gives videos/3clip. mCaptureFileName stays
// unnumbered, so numbers do not pile up.
QString ZMediaRecorder::GetNumberedFileName()
{
    mNumberedFileName = mCaptureFileName;
    if (mAutoNumberEnabled) {
        const QString number = QString::number(mAutoNumberCount);
        const int slash = mNumberedFileName.lastIndexOf(QLatin1Char('/'));
        const int dot = mNumberedFileName.lastIndexOf(QLatin1Char('.'));
        // A dot before the last slash belongs to a folder and must not receive the number.
        if (dot > slash)
            mNumberedFileName.insert(dot, number);
        else
            mNumberedFileName.insert(slash + 1, number);
    }
    return mNumberedFileName;
}

// Moves to the next number whose file is missing or empty, so that existing recordings are stepped
// over. From count 0, with clip1.avi holding data and clip2.avi empty, the result is 2.
void ZMediaRecorder::AdvanceAutoNumber()
{
    if (!mAutoNumberEnabled)
        return;
    ++mAutoNumberCount;
    // The bound ends the search in a folder full of numbered files; the number reached then is
    // used without a further look.
    for (int skips = 0; skips < MaxAutoNumberSkips; ++skips) {
        const QFileInfo file(GetNumberedFileName());
        if (!file.exists() || file.size() == 0)
            break;
        ++mAutoNumberCount;
    }
}

// The number has advanced even when SetOutputFile fails, so a retry takes a later one.
bool ZMediaRecorder::PrepareNextFile()
{
    AdvanceAutoNumber();
    return SetOutputFile(GetNumberedFileName());
}

bool ZMediaRecorder::SetOutputFile(const QString&)
{
    return false;
}

// Volume and muting are read through the virtual getters, so an override can supply its own
// values.
void ZMediaRecorder::FillMemento(MRecorderMemento& memento) const
{
    memento.mBackend = mBackend;
    memento.mEnumerator = mEnumerator;
    memento.mPreviousState = mPreviousState;
    memento.mMode = mMode;
    memento.mConnected = mConnected;
    memento.mKeepActive = mKeepActive;
    memento.mWantPreview = mWantPreview;
    memento.mCameraID = mCameraID;
    memento.mMicrophoneID = mMicrophoneID;
    memento.mACompressionID = mACompressionID;
    memento.mVCompressionID = mVCompressionID;
    memento.mCaptureFileName = mCaptureFileName;
    memento.mFileKind = mFileKind;
    memento.mAutoNumberCount = mAutoNumberCount;
    memento.mAutoNumberEnabled = mAutoNumberEnabled;
    memento.mVolume = GetVolume();
    memento.mMuted = IsMuted();
    memento.mFirstFrameTime = mFirstFrameTime;
}

// The current state and the enumerator are not written back. The ids are only assigned; no device
// is acquired or released here.
void ZMediaRecorder::RestoreFromMemento(const MRecorderMemento& memento)
{
    mBackend = memento.mBackend;
    mPreviousState = memento.mPreviousState;
    mMode = memento.mMode;
    mCameraID = memento.mCameraID;
    mMicrophoneID = memento.mMicrophoneID;
    mACompressionID = memento.mACompressionID;
    mVCompressionID = memento.mVCompressionID;
    mConnected = memento.mConnected;
    mKeepActive = memento.mKeepActive;
    mCaptureFileName = memento.mCaptureFileName;
    mFileKind = memento.mFileKind;
    mAutoNumberCount = memento.mAutoNumberCount;
    mAutoNumberEnabled = memento.mAutoNumberEnabled;
    mWantPreview = memento.mWantPreview;
    mFirstFrameTime = memento.mFirstFrameTime;
    // The setters are virtual, so an override can pass the restored values on.
    SetVolume(memento.mVolume);
    SetMuted(memento.mMuted);
}

} // namespace OrvikVideo
