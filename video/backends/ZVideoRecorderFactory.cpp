/*
 * Builds a GStreamer or null recorder for each request and enters it in one shared list with a use
 * count of 1. Retaining and releasing move that count; the release that brings it to zero takes
 * the recorder off the list, disconnects it and deletes it. Finding a recorder by its camera does
 * not raise the count, so a finder that keeps it has to retain it.
 */
#include "video/backends/ZVideoRecorderFactory.h"

#include "video/backends/GstSourceFactory.h"
#include "video/backends/GstVideoRecorder.h"
#include "video/services/GStreamerRuntime.h"
#include "video/services/NullVideoRecorder.h"

#include <QDebug>

#include <gst/gst.h>

namespace OrvikVideo {

namespace {

bool HasCameraSource()
{
    // GStreamer has to be started before its registry can be asked for an element.
    if (!StartGStreamer())
        return false;
    GstElementFactory* factory = gst_element_factory_find("v4l2src");
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

} // namespace

ZVideoRecorderFactory::ZVideoRecorderFactory(SourceMaker sources)
    : mSources(std::move(sources))
{
}

ZVideoRecorderFactory::~ZVideoRecorderFactory()
{
    for (const Entry& entry : qAsConst(mShared)) {
        entry.mRecorder->DisconnectAndClear();
        delete entry.mRecorder;
    }
    mShared.clear();
}

IVideoRecorder* ZVideoRecorderFactory::CreateVideoRecorder(IAVDeviceEnumerator* enumerator)
{
    IVideoRecorder* recorder = nullptr;
    // Either value of the back-end setting means this platform's recorder.
    if (mSources) {
        recorder = new GstVideoRecorder(enumerator, nullptr, mSources());
    } else if (HasCameraSource()) {
        recorder = new GstVideoRecorder(enumerator, nullptr);
    } else {
        qDebug().noquote() << QStringLiteral(
            "ZVideoRecorderFactory: GStreamer or its camera source is missing, no camera can be recorded");
        recorder = new NullVideoRecorder(enumerator, nullptr);
    }
    // The 1 is the creator's own use: after one further retain it takes two releases to delete the
    // recorder.
    mShared.append({ 1, recorder });
    return recorder;
}

IVideoRecorder* ZVideoRecorderFactory::FindSharedVideoRecorder(const QUuid& camera) const
{
    for (const Entry& entry : mShared) {
        if (entry.mRecorder->GetCameraID() == camera)
            return entry.mRecorder;
    }
    return nullptr;
}

bool ZVideoRecorderFactory::HoldsVideoRecorder(const IVideoRecorder* recorder) const
{
    for (const Entry& entry : mShared) {
        if (entry.mRecorder == recorder)
            return true;
    }
    return false;
}

int ZVideoRecorderFactory::RetainVideoRecorder(IVideoRecorder* recorder)
{
    for (Entry& entry : mShared) {
        if (entry.mRecorder == recorder)
            return ++entry.mUseCount;
    }
    return 0;
}

int ZVideoRecorderFactory::ReleaseVideoRecorder(IVideoRecorder* recorder)
{
    for (int index = 0; index < mShared.size(); ++index) {
        if (mShared[index].mRecorder != recorder)
            continue;
        if (--mShared[index].mUseCount > 0)
            return mShared[index].mUseCount;
        // The entry goes before the recorder is torn down, so code reached from DisconnectAndClear
        // no longer finds it in the list.
        mShared.removeAt(index);
        recorder->DisconnectAndClear();
        delete recorder;
        return 0;
    }
    // Also the answer for a recorder that is not listed, which is left untouched.
    return 0;
}

} // namespace OrvikVideo
