/*
 * Stores pushed samples in one array of doubles and passes them on in the order they came. mWrite
 * marks the next slot, and the mCount pairs before it, counted round the end of the array, are the
 * ones held. PushAny stores a pair, tests the trigger and calls Flush in ring mode. ApplyTrigger
 * shifts pairs held from before the release, while PushAny shifts later ones itself. Rewind
 * follows delivery from the array, so the storage is reused.
 */
#include "hardware/measurements/OrvikSampleBuffer.h"

#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"

#include <algorithm>
#include <cstddef>

OrvikSampleBuffer::~OrvikSampleBuffer()
{
    delete[] mBegin;
}

void OrvikSampleBuffer::Resize(int32_t capacity)
{
    if (capacity <= 0) {
        delete[] mBegin;
        mBegin = nullptr;
        mEnd = nullptr;
        capacity = 0;
    } else if (capacity > mCapacity) {
        delete[] mBegin;
        mBegin = nullptr;
        mBegin = new double[2 * static_cast<std::size_t>(capacity)];
        mEnd = mBegin + 2 * static_cast<std::size_t>(capacity);
    } else {
        // A smaller capacity keeps the allocation and only moves mEnd. mCapacity forgets the
        // larger size, so going from 100 to 40 and then to 60 allocates again.
        mEnd = mBegin + 2 * static_cast<std::size_t>(capacity);
    }
    mCapacity = capacity;
    Rewind();
}

void OrvikSampleBuffer::PushAny(double time, double value)
{
    if (!mBegin) {
        double pair[2] = { time, value };
        Deliver(pair, 1);
        return;
    }
    mWrite[0] = time;
    mWrite[1] = value;
    if (mDirect) {
        mWrite += 2;
        ++mCount;
        // Delivering at once keeps mWrite below mEnd, which Push relies on because it tests only
        // mWrite + 2. With capacity 3 the third pair arrives here.
        if (mWrite == mEnd) {
            Deliver(mBegin, mCount);
            Rewind();
        }
        return;
    }
    OrvikTriggerState* trigger = mTrigger;
    if (trigger && trigger->mCaptureReleased) {
        mWrite[0] -= trigger->mTriggerTime;
        // The pair past the window only ends the capture: it is not counted, so Flush delivers
        // just the pairs before it.
        if (mWrite[0] > trigger->mPostTriggerTime) {
            CompleteCapture();
            Flush(true);
            return;
        }
    }
    double* stored = mWrite;
    mWrite = Wrap(mWrite + 2);
    if (mCount < mCapacity)
        ++mCount;
    ++mTotal;
    if (trigger && !trigger->mDeviceTriggered && trigger->mTriggerMeasurement
        && trigger->mTriggerMeasurement == mMeasurement && !trigger->mTriggerFound) {
        const double* previous = Previous(stored);
        if (stored[0] >= trigger->mPreTriggerTime && mCount > 1) {
            const double level = trigger->mTriggerLevel;
            bool found = true;
            // The new value must lie strictly beyond the level: rising through level 5, the values
            // 4.9, 5.0, 5.2 trigger on 5.2, not on 5.0.
            if (trigger->mTriggerCondition == OrvikTriggerState::RisingCondition)
                found = previous[1] <= level && level < stored[1];
            else if (trigger->mTriggerCondition == OrvikTriggerState::FallingCondition)
                found = previous[1] >= level && level > stored[1];
            if (found) {
                trigger->mTriggerFound = true;
                trigger->mTriggerTime = stored[0];
            }
        }
    }
    Flush(false);
}

void OrvikSampleBuffer::Flush(bool force)
{
    if (mDirect || !mBegin) {
        if (mCount > 0)
            Deliver(mBegin, mCount);
        Rewind();
        return;
    }
    if (mTrigger && mTrigger->mTriggerMeasurement && !mTrigger->mCaptureReleased)
        return;
    if (mCount > 0 && (mCount == mCapacity || force))
        DeliverRing();
}

void OrvikSampleBuffer::ApplyTrigger()
{
    // While a trigger measurement is set, mCaptureReleased must be true before this call, or the
    // closing Flush keeps the shifted pairs.
    if (mTrigger && mBegin && mCount > 0) {
        const double shift = mTrigger->mTriggerTime;
        const double before = -mTrigger->mPreTriggerTime;
        const double after = mTrigger->mPostTriggerTime;
        // Kept pairs move up behind one another in ring order, so the ring stays contiguous.
        double* read = OldestHeld();
        double* keep = read;
        int32_t kept = 0;
        const int32_t held = mCount;
        for (int32_t i = 0; i < held; ++i) {
            // With trigger time 2, pre-trigger time 0.5 and post-trigger time 1, times 1.4, 1.5
            // and 3.5 become -0.6, -0.5 and 1.5: the first is dropped, the second kept, and the
            // third kept as the last.
            const double time = read[0] - shift;
            if (time >= before) {
                keep[0] = time;
                keep[1] = read[1];
                keep = Wrap(keep + 2);
                ++kept;
                if (time > after) {
                    CompleteCapture();
                    break;
                }
            }
            read = Wrap(read + 2);
        }
        mCount = kept;
        mWrite = keep;
    }
    Flush(true);
}

void OrvikSampleBuffer::Rewind()
{
    mWrite = mBegin;
    mCount = 0;
    mTotal = 0;
}

void OrvikSampleBuffer::Deliver(double* pairs, int32_t count)
{
    if (mMeasurement)
        mMeasurement->NewData(pairs, count);
}

void OrvikSampleBuffer::DeliverRing()
{
    // Held pairs may run round the end. With capacity 5, 4 held and write index 2, the oldest is
    // at 3, so two pairs go from there and two from the start.
    const std::ptrdiff_t startIndex = (OldestHeld() - mBegin) / 2;
    const int32_t first = static_cast<int32_t>(std::min<std::ptrdiff_t>(mCount, mCapacity - startIndex));
    Deliver(mBegin + 2 * startIndex, first);
    if (first < mCount)
        Deliver(mBegin, mCount - first);
    Rewind();
}

void OrvikSampleBuffer::CompleteCapture()
{
    if (mMeasurement && mMeasurement->GetOrvikSensor())
        mMeasurement->GetOrvikSensor()->SetCaptureComplete(true);
}

double* OrvikSampleBuffer::Wrap(double* position) const
{
    return position >= mEnd ? mBegin + (position - mEnd) : position;
}

double* OrvikSampleBuffer::OldestHeld() const
{
    const std::ptrdiff_t writeIndex = (mWrite - mBegin) / 2;
    return mBegin + 2 * ((writeIndex - mCount + mCapacity) % mCapacity);
}

double* OrvikSampleBuffer::Previous(double* position) const
{
    return position == mBegin ? mEnd - 2 : position - 2;
}
