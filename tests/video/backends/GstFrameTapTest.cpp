/*
 * Feeds hand-made I420 buffers straight into a frame tap, without a running pipeline, and checks
 * what comes out at a Qt receiver. A delivery posts an event to the receiver, and the receiver
 * pulls the waiting frame from the tap when that event runs. Posted events run when a test calls
 * sendPostedEvents, so holding that call back stands for a busy receiver. The short-frame tests
 * also count log lines through a message handler shared by the whole program.
 */
#include "video/backends/GstFrameTap.h"

#include "video/services/GStreamerRuntime.h"
#include "video/services/ZVideoFrameEvent.h"

#include <QCoreApplication>
#include <QObject>
#include <QVector>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>

using namespace OrvikVideo;

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
// I420 has a full luma plane and two quarter-size chroma planes: 76800 + 2 * 19200 = 115200 bytes.
constexpr gsize FrameBytes = Width * Height * 3 / 2;

// Global because a Qt message handler is a plain function without user data. It keeps its value
// between tests, so a test that counts sets it to 0 first.
std::atomic<int> ShortFrameMessages { 0 };
QtMessageHandler PreviousHandler = nullptr;

void CountShortFrameMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Matches the start of the tap's log text; rewording that text would leave the count at 0.
    // Messages of other kinds are passed on uncounted.
    if (message.startsWith(QStringLiteral("ERROR! The number of pixels received in")))
        ++ShortFrameMessages;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}

// Takes each frame from the tap as the recorder does.
class FrameReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != ZVideoFrameEvent::VideoFrameEventType())
            return QObject::event(event);
        auto& frame = static_cast<ZVideoFrameEvent&>(*event);
        ++mEvents;
        // mEvents rises even when no frame is taken, so a test can tell one event from one frame.
        // Without mTap the event is counted and the frame stays with the tap.
        if (mTap && mTap->TakePendingFrame(frame)) {
            mFrames.append(frame.mFrameNumber);
            mSizes.append(frame.mBuffer.size());
        }
        return true;
    }

    GstFrameTap* mTap = nullptr;
    int mEvents = 0;
    QVector<qint64> mFrames;
    QVector<int> mSizes;
};

class GstFrameTapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGStreamer());
        mCaps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "I420", "width", G_TYPE_INT,
            Width, "height", G_TYPE_INT, Height, "framerate", GST_TYPE_FRACTION, 30, 1, nullptr);
    }
    void TearDown() override
    {
        // The test's tap was a local and is gone by now, while mTap may still point at it; events
        // left in the queue must not run.
        QCoreApplication::removePostedEvents(&mReceiver);
        gst_caps_unref(mCaps);
    }

    // A frame of that many bytes with a time and a duration.
    bool Deliver(GstFrameTap& tap, gsize bytes = FrameBytes)
    {
        // The bytes stay unset, as the tests look at sizes, numbers and times and not at the
        // picture.
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
        GST_BUFFER_PTS(buffer) = 1000;
        // In nanoseconds: one frame at the 30 frames a second of mCaps.
        GST_BUFFER_DURATION(buffer) = 33333333;
        const bool handed = tap.Deliver(buffer, mCaps);
        gst_buffer_unref(buffer);
        return handed;
    }

    GstCaps* mCaps = nullptr;
    FrameReceiver mReceiver;
};

TEST_F(GstFrameTapTest, EachPositionCountsAndOnlyPreviewAndUnheldCaptureHandOver)
{
    const struct
    {
        const char* mName;
        int mId;
        bool mHold;
        bool mHanded;
    } cases[] = {
        { "preview", GstFrameTap::PreviewTapId, false, true },
        { "preview ignores the hold", GstFrameTap::PreviewTapId, true, true },
        { "capture", GstFrameTap::CaptureTapId, false, true },
        { "held capture", GstFrameTap::CaptureTapId, true, false },
        { "counting", GstFrameTap::CountingTapId, false, false },
        { "unknown", 7, false, false },
    };
    for (const auto& c : cases) {
        FrameReceiver receiver;
        GstFrameTap tap(&receiver, c.mId);
        receiver.mTap = &tap;
        tap.SetHold(c.mHold);
        // A new tap already stands at 1, so its first delivery is sample 2 and the frame handed
        // over carries number 2.
        EXPECT_EQ(tap.GetSampleCount(), 1) << c.mName;
        EXPECT_EQ(Deliver(tap), c.mHanded) << c.mName;
        // The count also rises for samples that are not handed over.
        EXPECT_EQ(tap.GetSampleCount(), 2) << c.mName;
        QCoreApplication::sendPostedEvents(&receiver);
        EXPECT_EQ(receiver.mFrames, c.mHanded ? QVector<qint64>({ 2 }) : QVector<qint64>()) << c.mName;
    }
}

TEST_F(GstFrameTapTest, TheFirstSampleAfterAResetIsOneAndKeepsItsTime)
{
    GstFrameTap tap(&mReceiver, GstFrameTap::CaptureTapId);
    mReceiver.mTap = &tap;
    Deliver(tap);
    // That delivery was sample 2, and the time is kept for sample 1, so it is still unset at -1.
    EXPECT_EQ(tap.GetFirstSampleTime(), -1);
    tap.Reset();
    Deliver(tap);
    EXPECT_EQ(tap.GetSampleCount(), 1);
    EXPECT_EQ(tap.GetFirstSampleTime(), 1000);
    QCoreApplication::sendPostedEvents(&mReceiver);
    // Frame 2 was still waiting when the tap was reset, and it does not reach the receiver.
    EXPECT_EQ(mReceiver.mFrames, QVector<qint64>({ 1 }));
    EXPECT_EQ(mReceiver.mSizes, QVector<int>({ int(FrameBytes) }));
}

TEST_F(GstFrameTapTest, ABlockedReceiverHasOneFrameWaitingTheNewest)
{
    GstFrameTap tap(&mReceiver, GstFrameTap::PreviewTapId);
    mReceiver.mTap = &tap;
    // No events run inside the loop, so the 40 deliveries, samples 2 to 41, share one posted
    // event.
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_TRUE(Deliver(tap));
        EXPECT_EQ(tap.GetFramesInFlight(), 1);
    }
    QCoreApplication::sendPostedEvents(&mReceiver);
    EXPECT_EQ(mReceiver.mEvents, 1);
    EXPECT_EQ(mReceiver.mFrames, QVector<qint64>({ 41 }));
    EXPECT_EQ(tap.GetFramesInFlight(), 0);
    // The next frame is posted again.
    Deliver(tap);
    QCoreApplication::sendPostedEvents(&mReceiver);
    EXPECT_EQ(mReceiver.mFrames, QVector<qint64>({ 41, 42 }));

    // Removed events drop their frame; the tap posts afresh afterwards.
    Deliver(tap);
    QCoreApplication::removePostedEvents(&mReceiver);
    // The tap cannot see that its event was removed and has to be told. Frame 43 is lost with that
    // event and 44 arrives.
    tap.FramesDiscarded();
    Deliver(tap);
    QCoreApplication::sendPostedEvents(&mReceiver);
    EXPECT_EQ(mReceiver.mFrames, QVector<qint64>({ 41, 42, 44 }));
}

TEST_F(GstFrameTapTest, ADetachedReceiverGetsNothing)
{
    auto* receiver = new FrameReceiver;
    GstFrameTap tap(receiver, GstFrameTap::PreviewTapId);
    // Detaching comes before the delete, so the delivery below has no dead receiver to post to.
    tap.Detach();
    delete receiver;
    EXPECT_FALSE(Deliver(tap));
    EXPECT_EQ(tap.GetFramesInFlight(), 0);
}

TEST_F(GstFrameTapTest, AShortFrameIsDroppedWithOneMessageUntilAFullOneComes)
{
    GstFrameTap tap(&mReceiver, GstFrameTap::PreviewTapId);
    mReceiver.mTap = &tap;
    ShortFrameMessages = 0;
    PreviousHandler = qInstallMessageHandler(CountShortFrameMessages);
    EXPECT_FALSE(Deliver(tap, FrameBytes - 1));
    EXPECT_FALSE(Deliver(tap, FrameBytes / 2));
    EXPECT_EQ(ShortFrameMessages, 1);
    // A full frame arms the message again: three short frames give two messages, one before and
    // one after it.
    EXPECT_TRUE(Deliver(tap));
    EXPECT_FALSE(Deliver(tap, 10));
    qInstallMessageHandler(PreviousHandler);
    EXPECT_EQ(ShortFrameMessages, 2);
    EXPECT_EQ(tap.GetShortFrameCount(), 3);
    QCoreApplication::sendPostedEvents(&mReceiver);
    EXPECT_EQ(mReceiver.mSizes, QVector<int>({ int(FrameBytes) }));
}

// One good and one faulty camera: the good one's full frames do not bring the other's line back.
TEST_F(GstFrameTapTest, EachTapLogsItsOwnShortFramesOnce)
{
    GstFrameTap faulty(&mReceiver, GstFrameTap::PreviewTapId);
    FrameReceiver other;
    GstFrameTap good(&other, GstFrameTap::PreviewTapId);
    other.mTap = &good;
    ShortFrameMessages = 0;
    PreviousHandler = qInstallMessageHandler(CountShortFrameMessages);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(Deliver(faulty, FrameBytes / 2));
        EXPECT_TRUE(Deliver(good));
        // Run in each round so that all five frames are taken; left waiting, they would be
        // replaced by the newest.
        QCoreApplication::sendPostedEvents(&other);
    }
    qInstallMessageHandler(PreviousHandler);
    EXPECT_EQ(ShortFrameMessages, 1);
    EXPECT_EQ(faulty.GetShortFrameCount(), 5);
    EXPECT_EQ(other.mFrames.size(), 5);
}

} // namespace
