/*
 * Holds the one services object of the process and hands out video and audio recorders through it.
 * Video recorders are shared and counted: creation starts at one use, retaining adds one, and the
 * release that reaches zero deletes the recorder. An installed recorder list is asked first, and
 * the object's own entries serve as the fallback. The device enumerator is either handed in and
 * owned, or fetched from the factory at first need.
 */
#include "video/services/ZVideoServices.h"

#include "video/services/IAudioRecorder.h"
#include "video/services/IVideoRecorderList.h"
#include "video/services/NullVideoRecorder.h"
#include "video/services/QtmmAudioRecorder.h"
#include "video/services/ShutdownAVDeviceEnumerators.h"
#include "video/services/ZAVDeviceEnumerator.h"
#include "video/services/ZAVDeviceEnumeratorFactory.h"

#include <QDebug>

#include <new>

namespace OrvikVideo {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// globals are initialised.
std::unique_ptr<ZVideoServices>& ProcessServices()
{
    static std::unique_ptr<ZVideoServices> services;
    return services;
}

} // namespace

// Makes the services if there are none, otherwise returns those present. Instance, by contrast,
// never creates and may return null.
ZVideoServices* ZVideoServices::CreateInstance()
{
    std::unique_ptr<ZVideoServices>& services = ProcessServices();
    if (!services)
        services = std::make_unique<ZVideoServices>();
    return services.get();
}

// Replacing the services deletes the earlier object together with the recorders it still counts,
// so pointers obtained from it end here. Passing null leaves the process without services.
ZVideoServices* ZVideoServices::InstallInstance(std::unique_ptr<ZVideoServices> services)
{
    ProcessServices() = std::move(services);
    return ProcessServices().get();
}

ZVideoServices* ZVideoServices::Instance()
{
    return ProcessServices().get();
}

void ZVideoServices::DestroyInstance()
{
    ProcessServices().reset();
}

ZVideoServices::ZVideoServices()
    : ZVideoServices(nullptr, {}, {})
{
    // Services made anew over an enumerator that lived before see the devices as they are now.
    mRescanOnFirstUse = ZAVDeviceEnumeratorFactory::HasAVDeviceEnumerator();
    // Set after the delegated constructor has run, so the factory is not asked for an enumerator
    // until GetDeviceEnumerator is called.
    mEnumeratorPending = true;
}

ZAVDeviceEnumerator* ZVideoServices::GetDeviceEnumerator() const
{
    if (mEnumeratorPending) {
        // Cleared before the factory is asked, so a null result is kept and not requested again.
        mEnumeratorPending = false;
        mEnumerator = ZAVDeviceEnumeratorFactory::GetAVDeviceEnumerator();
        if (mRescanOnFirstUse && mEnumerator)
            mEnumerator->Rescan();
    }
    return mEnumerator;
}

// An enumerator passed in is owned here, while mEnumerator is only a plain view of it. An empty
// maker is replaced by a default one, so both can be called without a check.
ZVideoServices::ZVideoServices(std::unique_ptr<ZAVDeviceEnumerator> enumerator, VideoRecorderMaker videoMaker,
    AudioRecorderMaker audioMaker)
    : mOwnedEnumerator(std::move(enumerator))
    , mEnumerator(mOwnedEnumerator.get())
    , mVideoMaker(std::move(videoMaker))
    , mAudioMaker(std::move(audioMaker))
{
    if (!mVideoMaker) {
        mVideoMaker = [](ZAVDeviceEnumerator* devices, QObject* parent) -> IVideoRecorder* {
            return new NullVideoRecorder(devices, parent);
        };
    }
    if (!mAudioMaker) {
        mAudioMaker = [](ZAVDeviceEnumerator* devices, QObject* parent) -> IAudioRecorder* {
            return new QtmmAudioRecorder(devices, parent);
        };
    }
}

ZVideoServices::~ZVideoServices()
{
    if (!mSharedRecorders.isEmpty())
        qDebug().noquote() << QStringLiteral("ZVideoServices : %1 camera recorder(s) still in use at the end")
                                  .arg(mSharedRecorders.size());
    // Recorders still in use are deleted all the same, so their holders must be finished by now.
    // An owned enumerator is still alive at this point, because members are destroyed after the
    // destructor body.
    for (const SharedRecorderEntry& entry : qAsConst(mSharedRecorders)) {
        entry.mRecorder->DisconnectAndClear();
        delete entry.mRecorder;
    }
    mSharedRecorders.clear();
}

void ZVideoServices::ShutdownDeviceEnumerators()
{
    if (mOwnedEnumerator)
        ShutdownAVDeviceEnumerators(mOwnedEnumerator, nullptr);
    else if (mEnumerator || mEnumeratorPending)
        ZAVDeviceEnumeratorFactory::ShutdownAVDeviceEnumerators();
    // With the pending flag cleared too, a later GetDeviceEnumerator returns null instead of
    // starting the factory's enumerator again.
    mEnumerator = nullptr;
    mEnumeratorPending = false;
}

void ZVideoServices::SetSharedRecorderList(std::unique_ptr<IVideoRecorderList> list)
{
    mRecorderList = std::move(list);
}

// The parent is ignored and null is passed on, because a QObject parent would delete a recorder
// that others still count on. The caller owes one ReleaseVideoRecorder for the use it starts with.
IVideoRecorder* ZVideoServices::CreateVideoRecorder(QObject*)
{
    if (mRecorderList)
        return mRecorderList->CreateVideoRecorder(GetDeviceEnumerator());
    IVideoRecorder* recorder = mVideoMaker(GetDeviceEnumerator(), nullptr);
    if (!recorder)
        recorder = new NullVideoRecorder(GetDeviceEnumerator(), nullptr);
    mSharedRecorders.append({ 1, recorder });
    return recorder;
}

// Finding a recorder does not add a use; a caller that keeps it must also call
// RetainVideoRecorder.
IVideoRecorder* ZVideoServices::FindVideoRecorder(const QUuid& camera) const
{
    if (mRecorderList) {
        if (IVideoRecorder* shared = mRecorderList->FindSharedVideoRecorder(camera))
            return shared;
    }
    for (const SharedRecorderEntry& entry : mSharedRecorders) {
        if (entry.mRecorder->GetCameraID() == camera)
            return entry.mRecorder;
    }
    return nullptr;
}

int ZVideoServices::RetainVideoRecorder(IVideoRecorder* recorder)
{
    if (mRecorderList && mRecorderList->HoldsVideoRecorder(recorder))
        return mRecorderList->RetainVideoRecorder(recorder);
    for (SharedRecorderEntry& entry : mSharedRecorders) {
        if (entry.mRecorder == recorder)
            return ++entry.mUseCount;
    }
    return 0;
}

// Returns the uses left. After one create and one retain, the first release returns 1 and the
// second deletes the recorder and returns 0. An unknown recorder also gives 0, but is not touched.
int ZVideoServices::ReleaseVideoRecorder(IVideoRecorder* recorder)
{
    if (mRecorderList && mRecorderList->HoldsVideoRecorder(recorder))
        return mRecorderList->ReleaseVideoRecorder(recorder);
    for (int index = 0; index < mSharedRecorders.size(); ++index) {
        SharedRecorderEntry& entry = mSharedRecorders[index];
        if (entry.mRecorder != recorder)
            continue;
        if (--entry.mUseCount > 0)
            return entry.mUseCount;
        // The entry goes first, so a lookup made during the disconnect no longer finds this
        // recorder. The entry reference is invalid from here on.
        mSharedRecorders.removeAt(index);
        recorder->DisconnectAndClear();
        delete recorder;
        return 0;
    }
    return 0;
}

// Audio recorders are not counted here; the parent goes to the maker instead. Running out of
// memory and a maker that returns null both end in a warning and a null result, while other
// exceptions pass through.
IAudioRecorder* ZVideoServices::CreateAudioRecorder(QObject* parent, const QUuid& microphone)
{
    IAudioRecorder* recorder = nullptr;
    try {
        recorder = mAudioMaker(GetDeviceEnumerator(), parent);
    } catch (const std::bad_alloc&) {
        recorder = nullptr;
    }
    if (!recorder) {
        qWarning().noquote()
            << QStringLiteral("Failed to allocate memory for %1").arg(QStringLiteral("Audio Recorder"));
        return nullptr;
    }
    recorder->Connect(QUuid(), microphone, QUuid());
    return recorder;
}

} // namespace OrvikVideo
