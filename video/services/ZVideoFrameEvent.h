#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QEvent>
#include <QSize>
#include <QUuid>
#include <QtGlobal>

namespace OrvikVideo {

// One frame copied by a back end's thread or callback and posted to an object of the main thread.
// The event owns the pixel copy: a receiver takes it (TakeBuffer) or leaves it, and an event that
// Qt deletes unread, or that is removed from the queue, frees it with itself. Made on any thread,
// read on the receiver's.
class ZVideoFrameEvent : public QEvent
{
public:
    // Taken once before main.
    static const QEvent::Type RegisteredEventType;
    static QEvent::Type VideoFrameEventType() { return RegisteredEventType; }

    // A frame of known layout: no subtype, no grabber (-1).
    ZVideoFrameEvent(const QDateTime& time, QByteArray buffer, const QSize& size, qint32 stride,
        qint32 formatCode, qint64 frameNumber, qint64 startTime, qint64 duration);
    // A frame from a sample grabber, named by its media subtype: stride 0, format code -1.
    ZVideoFrameEvent(const QDateTime& time, QByteArray buffer, qint32 grabberId, const QSize& size,
        const QUuid& subtype, qint64 frameNumber, qint64 startTime, qint64 duration);
    ~ZVideoFrameEvent() override;

    // The pixel copy, leaving the event empty.
    QByteArray TakeBuffer();

    // Wall-clock time at which the frame arrived.
    QDateTime mTime;
    // The pixel copy, freed with the event unless taken.
    QByteArray mBuffer;
    QSize mSize;
    // Bytes per line; 0 when not given.
    qint32 mStride = 0;
    // All zero when not given.
    QUuid mSubtype;
    // 0 the renderer's grabber, 1 the capture's; -1 when not given.
    qint32 mGrabberId = -1;
    // ZVideoFormat; -1 when not given.
    qint32 mFormatCode = -1;
    // In the back end's units.
    qint64 mStartTime = 0;
    qint64 mDuration = 0;
    // 1 for the first frame.
    qint64 mFrameNumber = 0;
};

} // namespace OrvikVideo
