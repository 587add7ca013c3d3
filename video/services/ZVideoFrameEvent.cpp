/*
 * Builds the event that carries one frame from a back end to its receiver, in one form for a known
 * pixel layout and one for a sample grabber. Both constructors move the buffer in, and TakeBuffer
 * moves it out again.
 */
#include "video/services/ZVideoFrameEvent.h"

#include "framework/core/factory/RegisteredEventTypes.h"

namespace OrvikVideo {

// Set during static initialisation, so no frame event may be built by another source file's static
// objects, which could run earlier and read a zero type.
const QEvent::Type ZVideoFrameEvent::RegisteredEventType = RegisteredEventTypes::ZVideoFrameEvent();

ZVideoFrameEvent::ZVideoFrameEvent(const QDateTime& time, QByteArray buffer, const QSize& size, qint32 stride,
    qint32 formatCode, qint64 frameNumber, qint64 startTime, qint64 duration)
    : QEvent(RegisteredEventType)
    , mTime(time)
    , mBuffer(std::move(buffer))
    , mSize(size)
    , mStride(stride)
    , mFormatCode(formatCode)
    , mStartTime(startTime)
    , mDuration(duration)
    , mFrameNumber(frameNumber)
{
}

ZVideoFrameEvent::ZVideoFrameEvent(const QDateTime& time, QByteArray buffer, qint32 grabberId,
    const QSize& size, const QUuid& subtype, qint64 frameNumber, qint64 startTime, qint64 duration)
    : QEvent(RegisteredEventType)
    , mTime(time)
    , mBuffer(std::move(buffer))
    , mSize(size)
    , mSubtype(subtype)
    , mGrabberId(grabberId)
    , mStartTime(startTime)
    , mDuration(duration)
    , mFrameNumber(frameNumber)
{
}

// The buffer goes with the event.
ZVideoFrameEvent::~ZVideoFrameEvent() = default;

// The swap hands over the data without copying pixels. A second call returns an empty array.
QByteArray ZVideoFrameEvent::TakeBuffer()
{
    QByteArray taken;
    taken.swap(mBuffer);
    return taken;
}

} // namespace OrvikVideo
