#pragma once
#include <cstdint>

class OrvikMeasurement;
class OrvikTriggerState;

// The last stage of a sample's road in the hardware layer: the macro pushes each finished (time, value)
// pair in, and the buffer hands the pairs to its measurement's NewData in contiguous blocks. In direct
// mode it only batches until the measurement list flushes (or the array fills). In ring mode, used
// while the trigger state names a trigger measurement, it keeps the latest pairs until the data poll
// has released the trigger, tests the trigger on its own measurement's pairs, and delivers the held
// pairs shifted to the trigger time; the first pair past the post-trigger time completes the capture.
// Without an array every pair is delivered on its own. Main thread.
class OrvikSampleBuffer
{
public:
    OrvikSampleBuffer() = default;
    ~OrvikSampleBuffer();
    OrvikSampleBuffer(const OrvikSampleBuffer&) = delete;
    OrvikSampleBuffer& operator=(const OrvikSampleBuffer&) = delete;

    void SetMeasurement(OrvikMeasurement* measurement) { mMeasurement = measurement; }
    OrvikMeasurement* GetMeasurement() const { return mMeasurement; }
    void SetTriggerState(OrvikTriggerState* trigger) { mTrigger = trigger; }
    OrvikTriggerState* GetTriggerState() const { return mTrigger; }

    // Capacity in pairs; 0 or less frees the array. Leaves the buffer empty.
    void Resize(int32_t capacity);
    void SetDirectMode(bool direct) { mDirect = direct; }
    bool IsDirectMode() const { return mDirect; }
    // In line for the common case of a direct array with room to spare, which every sample takes.
    void Push(double time, double value)
    {
        if (mDirect && mBegin && mWrite + 2 != mEnd) {
            mWrite[0] = time;
            mWrite[1] = value;
            mWrite += 2;
            ++mCount;
            return;
        }
        PushAny(time, value);
    }
    // Delivers what is held; ring mode holds on without force until the array is full, and holds
    // everything while a trigger measurement waits for its release.
    void Flush(bool force);
    // Shifts the held pairs to the trigger time, drops what lies outside the capture window and
    // delivers the rest.
    void ApplyTrigger();
    void Rewind();

    int32_t GetCapacity() const { return mCapacity; }
    int32_t GetCount() const { return mCount; }

private:
    void PushAny(double time, double value);
    void Deliver(double* pairs, int32_t count);
    void DeliverRing();
    void CompleteCapture();
    double* Wrap(double* position) const;
    double* Previous(double* position) const;
    // The first of the count pairs held before the write position.
    double* OldestHeld() const;

    OrvikMeasurement* mMeasurement = nullptr;
    OrvikTriggerState* mTrigger = nullptr;
    bool mDirect = true;
    // (time, value) pairs, two doubles each.
    double* mBegin = nullptr;
    double* mEnd = nullptr;
    double* mWrite = nullptr;
    int32_t mCapacity = 0;
    int32_t mCount = 0;
    int32_t mTotal = 0;
};
