#include "video/backends/GstTeeBranch.h"
#include "video/services/GStreamerRuntime.h"

#include <QtTest/QTest>

#include <gst/gst.h>

#include <atomic>

#include <gtest/gtest.h>

using namespace OrvikVideo;

namespace {

constexpr int WaitMs = 5000;

GstPadProbeReturn CountBuffer(GstPad*, GstPadProbeInfo*, gpointer data)
{
    ++*static_cast<std::atomic<int>*>(data);
    return GST_PAD_PROBE_OK;
}

// A live test picture into a tee that nothing else reads (the tee must not mind unlinked pads).
class GstTeeBranchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGStreamer());
        mPipeline = gst_pipeline_new("branches");
        GstElement* source = gst_element_factory_make("videotestsrc", nullptr);
        mTee = gst_element_factory_make("tee", nullptr);
        ASSERT_TRUE(source && mTee);
        g_object_set(source, "is-live", TRUE, nullptr);
        g_object_set(mTee, "allow-not-linked", TRUE, nullptr);
        gst_bin_add_many(GST_BIN(mPipeline), source, mTee, nullptr);
        ASSERT_TRUE(gst_element_link(source, mTee));
        gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    }

    void TearDown() override
    {
        mBranch.Drop();
        gst_element_set_state(mPipeline, GST_STATE_NULL);
        gst_object_unref(mPipeline);
    }

    // A branch of one sink that ends in the same call as its unlink: its end of stream is seen
    // before the tee's pad is given back.
    void SetSinkOnlyBin()
    {
        GstElement* bin = gst_bin_new(nullptr);
        GstElement* sink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(sink, "sync", FALSE, "async", FALSE, nullptr);
        gst_bin_add(GST_BIN(bin), sink);
        GstPad* target = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(target, GST_PAD_PROBE_TYPE_BUFFER, &CountBuffer, &mBuffers, nullptr);
        gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
        gst_object_unref(target);
        mBranch.SetBin(bin, {}, sink);
        mSink = sink;
    }

    int TeePads() const
    {
        guint pads = 0;
        g_object_get(mTee, "num-src-pads", &pads, nullptr);
        return int(pads);
    }

    GstElement* mPipeline = nullptr;
    GstElement* mTee = nullptr;
    GstElement* mSink = nullptr;
    std::atomic<int> mBuffers { 0 };
    GstTeeBranch mBranch;
};

} // namespace

// The branch is only dropped once its end and the pad's release both happened; a new branch then
// links to a fresh pad and gets data again.
TEST_F(GstTeeBranchTest, AnEndSeenBeforeThePadIsGivenBackStillEndsTheBranchWhole)
{
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take);
        SetSinkOnlyBin();
        ASSERT_TRUE(mBranch.Link(mPipeline, mTee, 0));
        const int before = mBuffers;
        ASSERT_TRUE(QTest::qWaitFor([&] { return mBuffers >= before + 3; }, WaitMs));
        bool done = false;
        ASSERT_TRUE(mBranch.Unlink(true, [&] { done = true; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, WaitMs));
        EXPECT_FALSE(mBranch.IsLinked());
        EXPECT_FALSE(mBranch.IsUnlinking());
        EXPECT_FALSE(mBranch.HasBin());
        EXPECT_EQ(TeePads(), 0);
    }
}

namespace {

// The tee's new pad as a segment that reached the tee while it made the pad leaves it: active, but
// without the stream's events.
void LoseStickyEvents(GstElement*, GstPad* pad, gpointer)
{
    gst_pad_set_active(pad, FALSE);
    gst_pad_set_active(pad, TRUE);
}

GstPadProbeReturn CountBufferWithSegment(GstPad* pad, GstPadProbeInfo*, gpointer data)
{
    if (GstEvent* segment = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0)) {
        ++*static_cast<std::atomic<int>*>(data);
        gst_event_unref(segment);
    }
    return GST_PAD_PROBE_OK;
}

} // namespace

// Without its segment nothing downstream can place a frame in time (a muxer writes nothing); the
// branch gets the stream's events from the tee whatever the tee's new pad missed.
TEST_F(GstTeeBranchTest, ABranchLinkedWhileTheStreamStartsGetsItsSegmentBeforeAnyFrame)
{
    SetSinkOnlyBin();
    std::atomic<int> placed { 0 };
    GstPad* inner = gst_element_get_static_pad(mSink, "sink");
    gst_pad_add_probe(inner, GST_PAD_PROBE_TYPE_BUFFER, &CountBufferWithSegment, &placed, nullptr);
    gst_object_unref(inner);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            GstPad* teeSink = gst_element_get_static_pad(mTee, "sink");
            GstEvent* segment = gst_pad_get_sticky_event(teeSink, GST_EVENT_SEGMENT, 0);
            gst_object_unref(teeSink);
            if (segment)
                gst_event_unref(segment);
            return segment != nullptr;
        },
        WaitMs));
    const gulong handler = g_signal_connect(mTee, "pad-added", G_CALLBACK(&LoseStickyEvents), nullptr);
    ASSERT_TRUE(mBranch.Link(mPipeline, mTee, 0));
    g_signal_handler_disconnect(mTee, handler);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mBuffers >= 3; }, WaitMs));
    EXPECT_EQ(placed.load(), mBuffers.load());
}
