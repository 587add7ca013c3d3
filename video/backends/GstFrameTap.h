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

class ZVideoFrameEvent;

// Where a camera recorder's frames leave the pipeline's threads: the preview's app sink (id 0) and
// the recording branch's first pad (id 1); id 2 only counts. Each sample is counted (a new tap
// starts at 1, the first sample after Reset is 1), the first sample's time is kept, and the frame's
// data is copied and handed to the receiver. At most one frame waits per tap: a newer frame replaces
// the one not yet taken, and one event is posted for it, which the receiver fills with
// TakePendingFrame; a blocked main thread sees the newest frame and memory stays flat. The capture
// tap hands nothing over while held. A frame shorter than its caps is dropped before the copy (one
// log line per tap until a full frame comes to it). The receiver is guarded: once Detach returns nothing more
// is posted. Called on streaming threads; Attach, Detach, Reset and the taking on the main thread.
class GstFrameTap
{
public:
    static constexpr int PreviewTapId = 0;
    static constexpr int CaptureTapId = 1;
    static constexpr int CountingTapId = 2;
    // Frames waiting for the receiver at most.
    static constexpr int MaxFramesInFlight = 1;
    // Allocation failures logged one by one before the limit line.
    static constexpr int MaxLoggedAllocationFailures = 25;

    GstFrameTap(QObject* receiver, int id);
    ~GstFrameTap();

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
    // The waiting frame moved into the posted event; false when none waits (the event stays empty).
    bool TakePendingFrame(ZVideoFrameEvent& frame);
    // The receiver removed the posted events: the waiting frame is dropped.
    void FramesDiscarded();
    int GetFramesInFlight() const { return mInFlight; }
    // Frames dropped for a length below their caps.
    qint64 GetShortFrameCount() const { return mShortFrames; }
    // The first sample's buffer time (nanoseconds); -1 before it.
    qint64 GetFirstSampleTime() const { return mFirstSampleTime; }

    // Counts the buffer and hands its copy over; false when nothing was handed over.
    bool Deliver(GstBuffer* buffer, GstCaps* caps);

private:
    bool HandOver(std::unique_ptr<ZVideoFrameEvent> frame);

    std::mutex mReceiverMutex;
    QObject* mReceiver;
    const int mId;
    // The frame not yet taken, under the receiver's mutex.
    std::unique_ptr<ZVideoFrameEvent> mPending;
    std::atomic<bool> mEnabled { true };
    std::atomic<bool> mHold { false };
    std::atomic<qint64> mSamples { 1 };
    std::atomic<qint64> mShortFrames { 0 };
    // One line per tap until a frame of full length comes: a good camera's frames do not bring a
    // faulty one's line back.
    std::atomic<bool> mShortFrameLogged { false };
    std::atomic<qint64> mFirstSampleTime { -1 };
    std::atomic<int> mInFlight { 0 };
};

} // namespace OrvikVideo
