#pragma once
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>

class QObject;
typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;
typedef struct _GstBuffer GstBuffer;
typedef struct _GstCaps GstCaps;

namespace OrvikVideo {

// Where a camera recorder's frames leave the pipeline's threads: the preview's app sink (id 0) and
// the recording branch's first pad (id 1). Each sample is counted (the first after Reset is 1), the
// first sample's time is kept, and the frame is copied into a frame event stamped with its arrival
// time and posted to the receiver. The capture tap posts nothing while held. The receiver is
// guarded: once Detach returns nothing more is posted. Called on streaming threads; Attach, Detach
// and Reset on the main thread.
class GstFrameTap
{
public:
    static constexpr int PreviewTapId = 0;
    static constexpr int CaptureTapId = 1;
    // Preview frames posted and not yet handled at most: a main thread slower than the camera sees
    // the newest frames, and the queue does not grow.
    static constexpr int MaxFramesInFlight = 2;

    GstFrameTap(QObject* receiver, int id);

    // The app sink's new-sample handler; the sink holds the tap until it is freed.
    static void AttachToAppSink(const std::shared_ptr<GstFrameTap>& tap, GstElement* appSink);
    // A buffer probe on the pad; removed with the pad.
    static void AttachToPad(const std::shared_ptr<GstFrameTap>& tap, GstPad* pad);

    void Detach();
    void Reset();
    // Preview frames are dropped unposted while disabled (no video window).
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    void SetHold(bool hold) { mHold = hold; }
    bool IsHeld() const { return mHold; }
    qint64 GetSampleCount() const { return mSamples; }
    // The receiver handled a posted frame, or removed every one still queued.
    void FrameHandled();
    void FramesDiscarded() { mInFlight = 0; }
    int GetFramesInFlight() const { return mInFlight; }
    // The first sample's buffer time (nanoseconds); -1 before it.
    qint64 GetFirstSampleTime() const { return mFirstSampleTime; }

    // Counts the buffer and posts its copy; false when nothing was posted.
    bool Deliver(GstBuffer* buffer, GstCaps* caps);

private:
    std::mutex mReceiverMutex;
    QObject* mReceiver;
    const int mId;
    std::atomic<bool> mEnabled { true };
    std::atomic<bool> mHold { false };
    std::atomic<qint64> mSamples { 0 };
    std::atomic<qint64> mFirstSampleTime { -1 };
    std::atomic<int> mInFlight { 0 };
};

} // namespace OrvikVideo
