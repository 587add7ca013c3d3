#include "video/services/ZVideoFrameEvent.h"
#include "framework/core/factory/RegisteredEventTypes.h"
#include "video/services/ZVideoPlaybackCompletedEvent.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

// Takes the buffer of every frame it is sent.
class FrameReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != ZVideoFrameEvent::VideoFrameEventType())
            return QObject::event(event);
        mTaken.append(static_cast<ZVideoFrameEvent*>(event)->TakeBuffer());
        return true;
    }
    QList<QByteArray> mTaken;
};

} // namespace

TEST(ZVideoFrameEventTest, BothFormsCarryTheirFieldsAndTheRegisteredTypes)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QUuid subtype = QUuid::createUuid();
    const ZVideoFrameEvent known(now, QByteArray(12, 'a'), QSize(2, 1), 8, 6, 4, 1000, 33);
    EXPECT_EQ(known.type(), RegisteredEventTypes::ZVideoFrameEvent());
    EXPECT_EQ(known.mTime, now);
    EXPECT_EQ(known.mBuffer.size(), 12);
    EXPECT_EQ(known.mSize, QSize(2, 1));
    EXPECT_EQ(known.mStride, 8);
    EXPECT_EQ(known.mFormatCode, 6);
    EXPECT_TRUE(known.mSubtype.isNull());
    EXPECT_EQ(known.mGrabberId, -1);
    EXPECT_EQ(known.mFrameNumber, 4);
    EXPECT_EQ(known.mStartTime, 1000);
    EXPECT_EQ(known.mDuration, 33);

    const ZVideoFrameEvent grabbed(now, QByteArray(3, 'b'), 1, QSize(1, 1), subtype, 1, 0, 40);
    EXPECT_EQ(grabbed.mGrabberId, 1);
    EXPECT_EQ(grabbed.mSubtype, subtype);
    EXPECT_EQ(grabbed.mStride, 0);
    EXPECT_EQ(grabbed.mFormatCode, -1);
    EXPECT_EQ(grabbed.mFrameNumber, 1);
    EXPECT_EQ(grabbed.mDuration, 40);

    EXPECT_EQ(ZVideoPlaybackCompletedEvent().type(), RegisteredEventTypes::ZVideoPlaybackCompletedEvent());
    EXPECT_NE(
        ZVideoFrameEvent::VideoFrameEventType(), ZVideoPlaybackCompletedEvent::PlaybackCompletedEventType());
}

// The sanitizer's leak check would name an event that kept its buffer; the probes show each freed.
TEST(ZVideoFrameEventTest, FramesRemovedUnreadOrDeliveredFreeTheirBuffers)
{
    FrameReceiver receiver;
    QList<QByteArray> probes;
    for (int frame = 1; frame <= 3; ++frame) {
        const QByteArray buffer(640 * 480 * 2, char(frame));
        probes.append(buffer);
        QCoreApplication::postEvent(&receiver,
            new ZVideoFrameEvent(
                QDateTime::currentDateTime(), buffer, QSize(640, 480), 1280, 4, frame, 0, 0));
    }
    for (const QByteArray& probe : probes)
        EXPECT_FALSE(probe.isDetached());
    QCoreApplication::removePostedEvents(&receiver, ZVideoFrameEvent::VideoFrameEventType());
    for (const QByteArray& probe : probes)
        EXPECT_TRUE(probe.isDetached());

    const QByteArray delivered(16, 'd');
    QCoreApplication::postEvent(
        &receiver, new ZVideoFrameEvent(QDateTime::currentDateTime(), delivered, QSize(2, 2), 0, 1, 1, 0, 0));
    QCoreApplication::sendPostedEvents(&receiver, ZVideoFrameEvent::VideoFrameEventType());
    ASSERT_EQ(receiver.mTaken.size(), 1);
    EXPECT_EQ(receiver.mTaken.first(), delivered);
    receiver.mTaken.clear();
    EXPECT_TRUE(delivered.isDetached());

    // A receiver that goes away with frames queued takes them with it.
    auto* leaving = new FrameReceiver;
    const QByteArray queued(32, 'q');
    QCoreApplication::postEvent(
        leaving, new ZVideoFrameEvent(QDateTime::currentDateTime(), queued, QSize(4, 2), 0, 1, 1, 0, 0));
    delete leaving;
    EXPECT_TRUE(queued.isDetached());
}
