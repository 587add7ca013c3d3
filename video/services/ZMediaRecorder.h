#pragma once
#include "video/services/MediaRecorderState.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace OrvikVideo {

class IAVDeviceEnumerator;
class MRecorderMemento;

// The rules every recorder shares: which devices it holds (by id; the enumerator acquires and
// releases them), connecting, losing and reconnecting them, its state and mode, and the capture
// file with its automatic number in the experiment's videos folder. The front ends derive from
// their interface and from this class; an operation called here goes through the front end's or
// back end's override. Main thread only.
class ZMediaRecorder
{
public:
    // Back-end codes; a recorder whose back end sets none keeps Unset.
    static constexpr int DirectShowBackend = 0;
    static constexpr int MediaFoundationBackend = 1;
    static constexpr int NullBackend = 4;
    static constexpr int GStreamerBackend = 5;
    static constexpr int UnsetBackend = 6;
    // Files AdvanceAutoNumber steps over at most after the next number.
    static constexpr int MaxAutoNumberSkips = 1000;

    // The enumerator is not owned and must outlive the recorder.
    explicit ZMediaRecorder(IAVDeviceEnumerator* enumerator);
    // Lets the computer sleep again and gives the four devices back.
    virtual ~ZMediaRecorder();
    ZMediaRecorder(const ZMediaRecorder&) = delete;
    ZMediaRecorder& operator=(const ZMediaRecorder&) = delete;

    virtual int GetBackend() const { return mBackend; }
    virtual IAVDeviceEnumerator* GetDeviceEnumerator() const { return mEnumerator; }
    virtual QUuid GetEUID() const { return mEUID; }
    virtual QUuid GetCameraID() const { return mCameraID; }
    virtual bool SetCamera(const QUuid& camera);
    // The camera's name, else the microphone's, else "video".
    virtual QString GetCameraName() const;
    virtual QUuid GetMicrophoneID() const { return mMicrophoneID; }
    virtual bool SetMicrophone(const QUuid& microphone);
    virtual QString GetMicrophoneName() const;
    virtual QUuid GetACompressionID() const { return mACompressionID; }
    virtual bool SetACompression(const QUuid& compressor);
    virtual QString GetACompressionName() const;
    virtual QUuid GetVCompressionID() const { return mVCompressionID; }
    virtual bool SetVCompression(const QUuid& compressor);
    virtual QString GetVCompressionName() const;
    // The common part: stops an active recorder; the front end then chooses the devices.
    virtual bool Connect(const QUuid& camera, const QUuid& microphone, const QUuid& vcompressor);
    virtual bool Disconnect();
    virtual bool DisconnectAndClear();
    virtual bool EnterLostState();
    virtual bool Reconnect();
    virtual bool IsConnected() const;
    virtual int GetMode() const { return mMode; }
    virtual bool IsAutoNumberEnabled() const { return mAutoNumberEnabled; }
    virtual void SetAutoNumberEnabled(bool enabled);
    virtual int GetAutoNumberCount() const { return mAutoNumberCount; }
    virtual void SetAutoNumberCount(int count);
    // A bare name goes into the staging videos folder; a folder outside it is refused.
    virtual void SetCaptureFileName(const QString& name);
    virtual QString GetNumberedFileName();
    virtual QString GetFileExtension() const;
    virtual int GetFileKind() const { return mFileKind; }
    virtual bool GetWantPreview() const { return mWantPreview; }
    virtual int GetVolume() const { return mVolume; }
    virtual void SetVolume(int volume);
    virtual bool IsMuted() const { return mMuted; }
    virtual void SetMuted(bool muted);
    virtual bool GetKeepActive() const { return mKeepActive; }
    virtual void SetKeepActive(bool keepActive) { mKeepActive = keepActive; }
    virtual bool GetPreviewOnly() const { return mPreviewOnly; }
    virtual void SetPreviewOnly(bool previewOnly) { mPreviewOnly = previewOnly; }
    virtual QDateTime GetFirstFrameTime() const { return mFirstFrameTime; }
    virtual void SetFirstFrameTime(const QDateTime& time) { mFirstFrameTime = time; }
    // The common steps a back end runs before its own.
    virtual void Record();
    virtual void Preview();
    virtual void Stop() = 0;
    virtual void SetMode(int mode);
    virtual void AdvanceAutoNumber();
    virtual bool PrepareNextFile();
    // False: the back ends open the files.
    virtual bool SetOutputFile(const QString& name);

    // The DirectShow back end treats these two kinds alike.
    bool IsFileKindTwoOrFive() const { return mFileKind == 2 || mFileKind == 5; }
    // The capture file the chosen devices give: <camera>_UID_<id>Capture<ext> in the staging
    // videos folder, the camera name reduced to a safe path component.
    QString DefaultCaptureFileName() const;
    // Letters, digits, '-' and '_' of the name, at most 64; "video" when nothing is left.
    static QString SafeNameComponent(const QString& name);

    // Memento support: the common fields, copied out and written back.
    void FillMemento(MRecorderMemento& memento) const;
    void RestoreFromMemento(const MRecorderMemento& memento);

protected:
    // The common state change: the previous state and the keep-awake level follow.
    void ChangeStateBase(MediaRecorderState::Enum state);
    // The state takes the value, the previous state the old one when it changes.
    void StoreState(MediaRecorderState::Enum state);
    // Record's first step: a recorder in Error reconnects and ends Stopped whatever came of it.
    void RecoverFromError();
    void CommonRecordSteps(int mode);
    // The common device change of the four setters.
    bool ChangeDevice(const QUuid& device, int kind);

    int mBackend = UnsetBackend;
    IAVDeviceEnumerator* mEnumerator;
    MediaRecorderState::Enum mState = MediaRecorderState::Disconnected;
    MediaRecorderState::Enum mPreviousState = MediaRecorderState::Disconnected;
    int mMode = 0;
    bool mConnected = false;
    bool mKeepActive = false;
    bool mPreviewOnly = false;
    bool mWantPreview = true;
    int mDeviceCount = 0;
    int mLostDeviceCount = 0;
    QUuid mEUID;
    QUuid mCameraID;
    QUuid mMicrophoneID;
    QUuid mACompressionID;
    QUuid mVCompressionID;
    bool mCameraChanged = false;
    bool mMicrophoneChanged = false;
    bool mACompressionChanged = false;
    bool mVCompressionChanged = false;
    QString mCaptureFileName;
    int mFileKind = 0;
    int mAutoNumberCount = 0;
    bool mAutoNumberEnabled = false;
    int mVolume = 100;
    bool mMuted = false;
    QDateTime mFirstFrameTime;
    QString mNumberedFileName;
};

} // namespace OrvikVideo
