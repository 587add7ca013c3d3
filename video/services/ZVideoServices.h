#pragma once
#include <QUuid>
#include <QVector>

#include <functional>
#include <memory>

class QObject;

namespace OrvikVideo {

class IAudioRecorder;
class IVideoRecorder;
class IVideoRecorderList;
class ZAVDeviceEnumerator;

// The door through which the hardware layer reaches the video layer: the device enumerator, and the
// camera and sound recorders made for the chosen back ends. Camera recorders are shared between the
// users of one camera and counted; the last release deletes one. Sound recorders belong to whoever
// asked for them. The application makes the process-wide one at start-up (CreateInstance) and hands
// it to the hardware manager; tests make their own over scripted back ends. Main thread only; no
// lock.
class ZVideoServices
{
public:
    using VideoRecorderMaker
        = std::function<IVideoRecorder*(ZAVDeviceEnumerator* enumerator, QObject* parent)>;
    using AudioRecorderMaker
        = std::function<IAudioRecorder*(ZAVDeviceEnumerator* enumerator, QObject* parent)>;

    // The process-wide services over the program's back ends, made unless they exist; destroyed
    // with their enumerator and the camera recorders still shared.
    static ZVideoServices* CreateInstance();
    // Makes the given services the process-wide ones (replacing any), as a test does with scripted
    // back ends.
    static ZVideoServices* InstallInstance(std::unique_ptr<ZVideoServices> services);
    // Null before CreateInstance and after DestroyInstance.
    static ZVideoServices* Instance();
    static void DestroyInstance();

    // The program's back ends: the process-wide device enumerator, the null camera recorder (there
    // is no camera back end), and the Qt Multimedia sound recorder.
    ZVideoServices();
    // Given back ends, the enumerator owned; an empty maker stands for the program's.
    ZVideoServices(std::unique_ptr<ZAVDeviceEnumerator> enumerator, VideoRecorderMaker videoMaker,
        AudioRecorderMaker audioMaker);
    // Recorders still shared are shut down and deleted, then an owned enumerator.
    virtual ~ZVideoServices();
    ZVideoServices(const ZVideoServices&) = delete;
    ZVideoServices& operator=(const ZVideoServices&) = delete;

    // Null after ShutdownDeviceEnumerators. The program's services list the devices on first use:
    // listing the cameras, microphones and encoders took a third of the program's start.
    ZAVDeviceEnumerator* GetDeviceEnumerator() const;
    // Microphones come from the same enumerator, whose ids the sound sensors hold.
    ZAVDeviceEnumerator* GetAudioDeviceEnumerator() const { return GetDeviceEnumerator(); }
    // The enumerator when the devices were listed already, else null; lists nothing.
    ZAVDeviceEnumerator* GetListedDeviceEnumerator() const { return mEnumerator; }
    // Saves the ignored-device settings and deletes the enumerators (the process-wide ones for the
    // program's services); harmless when done already.
    void ShutdownDeviceEnumerators();

    // The platform's shared list of camera recorders: the calls below go to it from now on (the
    // recorders made before stay in the services' own list). Owned.
    void SetSharedRecorderList(std::unique_ptr<IVideoRecorderList> list);
    // A new camera recorder with one use. It gets no Qt parent whatever is given: the list owns it,
    // and a parent deleted first would leave the list a freed recorder.
    IVideoRecorder* CreateVideoRecorder(QObject* parent);
    // The first shared recorder of the camera, or null.
    IVideoRecorder* FindVideoRecorder(const QUuid& camera) const;
    // The new use count; 0 for a recorder the services did not make.
    int RetainVideoRecorder(IVideoRecorder* recorder);
    // The new use count; the last release shuts the recorder down and deletes it. 0 for a recorder the
    // services did not make.
    int ReleaseVideoRecorder(IVideoRecorder* recorder);
    // A sound recorder connected to the microphone (null: the default one); null when no memory
    // can be had.
    IAudioRecorder* CreateAudioRecorder(QObject* parent, const QUuid& microphone);

private:
    struct SharedRecorderEntry
    {
        int mUseCount = 0;
        IVideoRecorder* mRecorder = nullptr;
    };

    std::unique_ptr<ZAVDeviceEnumerator> mOwnedEnumerator;
    mutable ZAVDeviceEnumerator* mEnumerator = nullptr;
    // The program's enumerator is still to be had, and rescanned then when it lived before them.
    mutable bool mEnumeratorPending = false;
    bool mRescanOnFirstUse = false;
    VideoRecorderMaker mVideoMaker;
    AudioRecorderMaker mAudioMaker;
    QVector<SharedRecorderEntry> mSharedRecorders;
    std::unique_ptr<IVideoRecorderList> mRecorderList;
};

} // namespace OrvikVideo
